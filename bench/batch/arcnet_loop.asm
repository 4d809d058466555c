; arcnet_loop.asm - ARCNET-heavy firmware for the benchmarks: reads the
; controller's status and data registers and writes the data register
; through MOVX, over and over, in four nested loops; then a jump to itself
; at `done`, where the runs stop. The register page is page 0 (reset).
;
; Assemble with: as31 -Fhex -Oarcnet_loop.hex arcnet_loop.asm

        .org    0x0000
start:  mov     r4, #16
outer:  mov     r5, #0
middle: mov     r6, #0
inner:  mov     dptr, #0x0000       ; Status
        movx    a, @dptr
        mov     dptr, #0x0004       ; Data
        movx    a, @dptr
        movx    @dptr, a
        djnz    r6, inner
        djnz    r5, middle
        djnz    r4, outer
done:   sjmp    done
