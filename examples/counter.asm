; counter.asm - the example program that the README starts Korvan on.
;
; A counter runs on port 1. Each count is looked up in a table of
; seven-segment patterns that goes out on port 2, and a running sum of the
; patterns is kept in internal RAM at 0x30/0x31 by a subroutine. A short
; delay loop sits between two counts, so stepping, tracing and animating all
; have something to show.
;
; Assemble with: as31 -Fhex -Ocounter.hex counter.asm

        .org    0x0000
start:  mov     sp, #0x50           ; stack above the work area
        mov     r7, #0              ; the count, 0..9
        mov     0x30, #0            ; sum, low byte
        mov     0x31, #0            ; sum, high byte

loop:   mov     a, r7
        mov     dptr, #segments
        movc    a, @a+dptr          ; the count's seven-segment pattern
        mov     p2, a               ; ... on port 2 (after MOVC, which drives P1/P2)
        mov     p1, r7              ; the count on port 1
        lcall   addsum              ; sum += pattern
        mov     r6, #20             ; a short delay
delay:  djnz    r6, delay
        inc     r7
        cjne    r7, #10, loop       ; count 0..9, then start over
        mov     r7, #0
        sjmp    loop

; 0x31:0x30 += A
addsum: add     a, 0x30
        mov     0x30, a
        clr     a
        addc    a, 0x31
        mov     0x31, a
        ret

segments:
        .db     0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F
