; arith.asm - squares of a table through a subroutine, then SWAP and DIV.
; Ends in a loop at `done` (0x0028); the results:
;   0x40..0x44 = 09 19 31 79 A9 (3, 5, 7, 11, 13 squared)
;   0x50 = 12, 0x51 = 21, 0x52 = 0E, 0x53 = 02; A = 0E, B = 02, SP = 60
;
; Assemble with: as31 -Fhex -Oarith.hex arith.asm

        .org    0x0000
start:  mov     sp, #0x60
        mov     r0, #0x40           ; where the squares go
        mov     r7, #5              ; table length
        mov     dptr, #table
        clr     a
        mov     r2, a               ; table index
next:   mov     a, r2
        movc    a, @a+dptr
        acall   square
        mov     @r0, a
        inc     r0
        inc     r2
        djnz    r7, next
        mov     0x50, #0x12
        mov     a, 0x50
        swap    a
        mov     0x51, a
        mov     b, #7
        mov     a, #100
        div     ab                  ; 100 / 7 = 14 remainder 2
        mov     0x52, a
        mov     0x53, b
done:   sjmp    done

; A := A * A (low byte)
square: mov     b, a
        mul     ab
        ret

table:  .db     3, 5, 7, 11, 13
