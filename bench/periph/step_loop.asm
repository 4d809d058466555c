; step_loop.asm - the benchmark's loop: every peripheral busy at once.
;
; Timer 0 (mode 1), timer 1 (mode 2, the serial bit clock) and timer 2
; (auto-reload) run with their interrupts enabled; the serial port sends
; one byte after the other in mode 1; the loop reads the ARCNET data
; register by MOVX on every pass.
;
; Assemble with: as31 -Fhex -Ostep_loop.hex step_loop.asm

        .org    0x0000
        ljmp    main
        .org    0x000B
        reti
        .org    0x001B
        reti
        .org    0x002B
        clr     0xCF                ; TF2
        reti

        .org    0x0100
main:   mov     sp, #0x30
        mov     tmod, #0x21         ; timer 1 mode 2, timer 0 mode 1
        mov     th1, #0xF0
        mov     tl1, #0xF0
        mov     0xCB, #0xFF         ; RCAP2H
        mov     0xCA, #0x00         ; RCAP2L
        mov     0xC8, #0x04         ; T2CON: TR2
        mov     scon, #0x50         ; mode 1, REN
        setb    tr0
        setb    tr1
        mov     ie, #0xAA           ; EA, ET0, ET1, ET2
        mov     dptr, #0x0004       ; ARCNET data register
        mov     sbuf, #0x55
loop:   movx    a, @dptr
        jnb     ti, no_tx
        clr     ti
        inc     r1
        mov     sbuf, r1
no_tx:   inc     r0
        sjmp    loop
