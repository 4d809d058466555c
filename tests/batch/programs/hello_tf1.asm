; hello_tf1.asm - the common baud-generator idiom: timer 1 in mode 2, TF1
; never cleared, no interrupts; sends "Hello" by polling TI, then waits in
; a loop at `done`. With the flag-edge serial clock only the first overflow
; is a tick, so nothing is ever sent; with every overflow a tick it sends.
;
; Assemble with: as31 -Fhex -Ohello_tf1.hex hello_tf1.asm

        .org    0x0000
        mov     tmod, #0x20         ; timer 1, mode 2
        mov     th1, #0xFD          ; an overflow every 3 cycles
        mov     tl1, #0xFD
        mov     scon, #0x50         ; mode 1, receiver on
        setb    tr1
        mov     dptr, #text
next:   clr     a
        movc    a, @a+dptr
        jz      done
        mov     sbuf, a
wait:   jnb     ti, wait
        clr     ti
        inc     dptr
        sjmp    next
done:   sjmp    done

text:   .db     "Hello", 0
