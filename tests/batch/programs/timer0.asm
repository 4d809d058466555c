; timer0.asm - timer 0 in mode 2 (auto-reload from TH0 = 9C, so 100 machine
; cycles per overflow) with its interrupt enabled; the handler counts the
; interrupts in internal RAM 0x30. The main program waits in a loop.
;
; Assemble with: as31 -Fhex -Otimer0.hex timer0.asm

        .org    0x0000
        ljmp    main

        .org    0x000B              ; timer 0 vector
        inc     0x30
        reti

        .org    0x0040
main:   mov     tmod, #0x02         ; timer 0, mode 2
        mov     th0, #0x9C
        mov     tl0, #0x9C
        mov     0x30, #0
        setb    et0
        setb    ea
        setb    tr0
loop:   sjmp    loop
