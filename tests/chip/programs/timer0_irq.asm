; timer0_irq.asm - timer 0 in mode 1 interrupts every 0x100 machine cycles.
;
; The handler reloads TH0 and counts its entries in R7 of bank 0; the main
; loop just jumps to itself. With log selection bit 1 set, each entry adds
; a "Timer 0 Interrupt handler started" line to the log file.
;
; Assemble with: as31 -Fhex -Otimer0_irq.hex timer0_irq.asm

        .org    0x0000
        ljmp    main

        .org    0x000B
t0_isr: mov     th0, #0xFF          ; next overflow after 0x100 counts
        inc     r7
        reti

        .org    0x0100
main:   mov     sp, #0x30
        mov     r7, #0
        mov     tmod, #0x01         ; timer 0, mode 1
        mov     th0, #0xFF
        mov     tl0, #0x00
        mov     ie, #0x82           ; EA and ET0
        setb    tr0
idle:   sjmp    idle
