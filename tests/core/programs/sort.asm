; sort.asm - copies a table from code memory to internal RAM, bubble-sorts it
; through @R0/@R1, then writes the sorted bytes to external data memory and
; sums them with a subroutine. Ends in a loop on itself at 0x0100.
;
; Assemble with: as31 -Fhex -Osort.hex sort.asm

        .org    0x0000
start:  mov     sp, #0x60
        mov     dptr, #table
        mov     r0, #0x40
        mov     r2, #8
copy:   clr     a
        movc    a, @a+dptr
        mov     @r0, a
        inc     dptr
        inc     r0
        djnz    r2, copy

        mov     r3, #7              ; passes
pass:   mov     r0, #0x40
        mov     r1, #0x41
        mov     r2, #7
compare: mov    a, @r0
        clr     c
        subb    a, @r1              ; C when @r0 < @r1
        jc      keep
        jz      keep
        mov     a, @r0
        xch     a, @r1
        mov     @r0, a
keep:   inc     r0
        inc     r1
        djnz    r2, compare
        djnz    r3, pass

        mov     r0, #0x40
        mov     dptr, #0x1000
        mov     r2, #8
out:    mov     a, @r0
        movx    @dptr, a
        acall   addsum
        inc     r0
        inc     dptr
        djnz    r2, out
        ljmp    done

; 0x31:0x30 += A, A kept
addsum: push    acc
        add     a, 0x30
        mov     0x30, a
        clr     a
        addc    a, 0x31
        mov     0x31, a
        pop     acc
        ret

table:  .db     0x93, 0x05, 0xFF, 0x42, 0x05, 0x00, 0x7E, 0x81

        .org    0x0100
done:   sjmp    done
