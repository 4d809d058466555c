; spin.asm - one line that jumps to itself: a source-line step from it
; never reaches another line.
;
; Assemble with: as31 -l -Fhex -Ospin.hex spin.asm

        .org    0x0000
spin:   sjmp    spin
