; serial.asm - sends 0x41 once in serial mode 1. The bit clock is timer 1
; in mode 2; its interrupt entry clears TF1, so every overflow is a fresh
; tick for the serial port. Waits for TI, then stops in a loop at `done`.
;
; Assemble with: as31 -Fhex -Oserial.hex serial.asm

        .org    0x0000
        ljmp    main

        .org    0x001B              ; timer 1 vector: entering clears TF1
        reti

        .org    0x0040
main:   mov     tmod, #0x20         ; timer 1, mode 2
        mov     th1, #0xF0          ; 16 cycles per overflow
        mov     tl1, #0xF0
        mov     scon, #0x40         ; mode 1, receiver off
        setb    et1
        setb    ea
        setb    tr1
        mov     sbuf, #0x41
wait:   jnb     ti, wait
        clr     ti
done:   sjmp    done
