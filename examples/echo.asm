; echo.asm - the serial console example: a line typed to the firmware comes
; back when Enter is pressed.
;
; Timer 1 in mode 2 is the bit clock of the serial port (mode 1, receiver
; on). Its interrupt does nothing but return: the interrupt entry clears TF1,
; so the next overflow is again a tick of the serial clock. (Firmware that
; leaves TF1 set needs korvan --serial-clock=overflow.)
;
; Characters are collected in internal RAM from 0x30 on (64 at most);
; Backspace takes one back, Enter (CR) sends the line followed by LF. SBUF
; reads the last byte received, and a write of the value it holds starts
; nothing: putc leaves such a byte out rather than wait for TI forever. That
; is why the line ends in LF alone: right after Enter, SBUF holds the CR.
;
; Assemble with: as31 -Fhex -Oecho.hex echo.asm

        .org    0x0000
        ljmp    start

        .org    0x001B              ; timer 1: the entry has cleared TF1
        reti

        .org    0x0030
start:  mov     sp, #0x70
        mov     tmod, #0x20         ; timer 1, mode 2 (8-bit auto-reload)
        mov     th1, #0xE8          ; an overflow every 24 machine cycles
        mov     tl1, #0xE8
        mov     scon, #0x50         ; mode 1, receiver enabled
        setb    tr1
        mov     ie, #0x88           ; EA and ET1
        mov     dptr, #banner
        lcall   puts

line:   mov     r0, #0x30           ; next free place in the line
        mov     r2, #0              ; characters in the line
next:   lcall   getc
        cjne    a, #0x0D, notcr
        mov     r0, #0x30           ; Enter: the line goes back out
send:   mov     a, r2
        jz      endl
        mov     a, @r0
        lcall   putc
        inc     r0
        dec     r2
        sjmp    send
endl:   mov     a, #0x0A
        lcall   putc
        sjmp    line

notcr:  cjne    a, #0x08, keep
        mov     a, r2               ; Backspace: forget the last character
        jz      next
        dec     r0
        dec     r2
        sjmp    next
keep:   cjne    r2, #64, room
        sjmp    next                ; the line is full
room:   mov     @r0, a
        inc     r0
        inc     r2
        sjmp    next

getc:   jnb     ri, getc
        mov     a, sbuf
        clr     ri
        ret

putc:   cjne    a, sbuf, go         ; the byte SBUF holds cannot be sent
        ret
go:     mov     sbuf, a
wait:   jnb     ti, wait
        clr     ti
        ret

puts:   clr     a
        movc    a, @a+dptr
        jz      done
        lcall   putc
        inc     dptr
        sjmp    puts
done:   ret

banner: .db     "echo: type a line, Enter sends it back", 0x0A, 0
