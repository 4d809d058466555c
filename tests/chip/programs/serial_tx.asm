; serial_tx.asm - sends 0x41 in mode 1, timer 1 as the bit clock.
;
; Timer 1 runs in mode 2 with a reload of 0xF0, so it overflows every 16
; machine cycles; its interrupt entry clears TF1, which lets the next
; overflow count as a new tick. A bit lasts 16 ticks, 256 machine cycles.
;
; Assemble with: as31 -Fhex -Oserial_tx.hex serial_tx.asm

        .org    0x0000
        ljmp    main

        .org    0x001B
t1_isr: reti                        ; entry has cleared TF1

        .org    0x0100
main:   mov     sp, #0x30
        mov     tmod, #0x20         ; timer 1, mode 2
        mov     th1, #0xF0
        mov     tl1, #0xF0
        mov     scon, #0x40         ; mode 1, receiver off
        mov     ie, #0x88           ; EA and ET1
        setb    tr1
        mov     sbuf, #0x41
wait:   jnb     ti, wait
        clr     ti
        mov     0x30, #0xAA         ; marks the end of the transmission
done:   sjmp    done
