; serial_loop.asm - serial-busy firmware for the benchmarks: timer 1 in
; mode 2 with TF1 left set clocks the serial port (mode 1) on every
; overflow, and the program sends byte after byte, polling TI, for a fixed
; number of bytes; then a jump to itself at `done`, where the runs stop.
; Run with --serial-clock=overflow: TF1 is never cleared.
;
; Assemble with: as31 -Fhex -Oserial_loop.hex serial_loop.asm

        .org    0x0000
start:  mov     tmod, #0x20         ; timer 1, mode 2 (8-bit auto-reload)
        mov     th1, #0xFF          ; an overflow every machine cycle
        mov     tl1, #0xFF
        mov     scon, #0x40         ; mode 1, receiver off
        setb    tr1
        mov     r4, #1
        mov     r5, #100
        mov     a, #0x20
        setb    ti
outer:  mov     r6, #0
wait:   jnb     ti, wait
        clr     ti
        mov     sbuf, a
        inc     a
        anl     a, #0x7F
        orl     a, #0x20            ; printable, never the byte SBUF holds
        djnz    r6, wait
        djnz    r5, outer
        djnz    r4, outer
done:   sjmp    done
