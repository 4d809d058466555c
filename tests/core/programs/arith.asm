; arith.asm - BCD addition in register bank 1, MUL and DIV, bit set-up with
; SETB/CPL, a JBC loop and a rotate through the carry. Results go to internal
; RAM 0x30..0x37. Ends in a loop on itself at 0x0100.
;
; Assemble with: as31 -Fhex -Oarith.hex arith.asm

        .org    0x0000
        mov     sp, #0x50
        mov     psw, #0x08          ; bank 1
        mov     r0, #0x34
        mov     r1, #0x12
        mov     r2, #0x78
        mov     r3, #0x56
        mov     a, r0
        add     a, r2
        da      a
        mov     0x30, a             ; 1234 + 5678 = 6912, low
        mov     a, r1
        addc    a, r3
        da      a
        mov     0x31, a             ; high
        mov     psw, #0x00

        mov     a, #0x12
        mov     b, #0x34
        mul     ab
        mov     0x32, a
        mov     0x33, b
        mov     a, #0xFB
        mov     b, #0x12
        div     ab
        mov     0x34, a
        mov     0x35, b

        setb    0x08
        setb    0x0A
        setb    0x0D
        setb    0x0F
        cpl     0x0F
        cpl     0x0F                ; byte 0x21 = A5
        mov     c, 0x0D
        mov     0x00, c

        mov     r7, #0
        setb    0x01
again:  inc     r7
        jbc     0x01, again         ; once round, then the bit is clear

        clr     c
        mov     a, #0x81
        rlc     a
        mov     0x36, a
        mov     0x37, psw
        ljmp    done

        .org    0x0100
done:   sjmp    done
