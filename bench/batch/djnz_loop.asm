; djnz_loop.asm - the batch benchmark's loop: four nested DJNZ loops, then
; a jump to itself at `done`, where the runs stop.
;
; Assemble with: as31 -Fhex -Odjnz_loop.hex djnz_loop.asm

        .org    0x0000
start:  mov     r4, #4
outer:  mov     r5, #0
middle: mov     r7, #0
inner:  mov     r6, #0
spin:   djnz    r6, spin
        djnz    r7, inner
        djnz    r5, middle
        djnz    r4, outer
done:   sjmp    done
