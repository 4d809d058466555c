; board.asm - the board model example: a push button on P3.3 (low while
; pressed) and a bar of eight LEDs on P1. Each press lights one more LED,
; from bit 0 up; the ninth press puts the bar out again. A press counts once
; the button has been seen low for 0x30 loops, which is how the firmware
; ignores bounce.
;
; Assemble with: as31 -Fhex -Oboard.hex board.asm

        .org    0x0000
start:  mov     sp, #0x60
        mov     p1, #0x00           ; all LEDs off
        mov     r7, #0              ; presses so far, 0..8

idle:   jb      p3.3, idle          ; wait for the button to go down
        mov     r6, #0x30
hold:   jb      p3.3, idle          ; up again within the window: a bounce
        djnz    r6, hold
        inc     r7
        cjne    r7, #9, show
        mov     r7, #0
show:   mov     a, r7               ; the bar: r7 ones from bit 0
        jz      light
        mov     r5, a
        clr     a
fill:   setb    c
        rlc     a
        djnz    r5, fill
light:  mov     p1, a
release: jnb    p3.3, release       ; wait for the button to come up
        sjmp    idle
