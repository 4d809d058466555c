; stream.asm - sends the printable characters 0x20 to 0x7F in serial mode 1,
; over and over, polling TI; timer 1 in mode 2 with TF1 never cleared is
; the bit clock, so it needs --serial-clock=overflow.
;
; Assemble with: as31 -Fhex -Ostream.hex stream.asm

        .org    0x0000
        mov     tmod, #0x20         ; timer 1, mode 2
        mov     th1, #0xFF          ; an overflow every cycle
        mov     tl1, #0xFF
        mov     scon, #0x40         ; mode 1, receiver off
        setb    tr1
        mov     a, #0x20
send:   mov     sbuf, a
wait:   jnb     ti, wait
        clr     ti
        inc     a
        cjne    a, #0x80, send
        mov     a, #0x20
        sjmp    send
