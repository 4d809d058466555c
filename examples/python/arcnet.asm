; arcnet.asm - the ARCNET example: the firmware asks, a remote node answers.
;
; Three times: the request "PING" and a sequence number go into packet
; memory at 000 through the controller's data register (AUTOINC), and the
; transmit command for page 0 is given; then the firmware polls packet
; memory at 200 until the answer's sequence number is there, and copies the
; four bytes after it into internal RAM at 0x40. The exchanges done are
; counted at 0x30. The controller's registers are at external data 0000.
;
; Assemble with: as31 -Fhex -Oarcnet.hex arcnet.asm

        .org    0x0000
start:  mov     sp, #0x60
        mov     0x30, #0            ; exchanges done
        mov     r7, #1              ; the sequence number

ask:    mov     dptr, #0x0002       ; Address Ptr: write mode, AUTOINC, 000
        mov     a, #0x40
        movx    @dptr, a
        inc     dptr
        clr     a
        movx    @dptr, a
        inc     dptr                ; the data register
        mov     a, #0x50            ; "PING"
        movx    @dptr, a
        mov     a, #0x49
        movx    @dptr, a
        mov     a, #0x4E
        movx    @dptr, a
        mov     a, #0x47
        movx    @dptr, a
        mov     a, r7
        movx    @dptr, a
        mov     dptr, #0x0001       ; Command: transmit from page 0
        mov     a, #0x03
        movx    @dptr, a

        mov     dptr, #0x0002       ; Address Ptr: read mode, 200
        mov     a, #0x82
        movx    @dptr, a
        inc     dptr
        clr     a
        movx    @dptr, a
        inc     dptr
wait:   movx    a, @dptr            ; the byte read ahead at 200
        xrl     a, r7
        jnz     wait

        mov     dptr, #0x0002       ; read mode, AUTOINC, from 201
        mov     a, #0xC2
        movx    @dptr, a
        inc     dptr
        mov     a, #0x01
        movx    @dptr, a
        inc     dptr
        nop                         ; the read-ahead of 201
        mov     r0, #0x40
        mov     r2, #4
copy:   movx    a, @dptr
        mov     @r0, a
        inc     r0
        djnz    r2, copy

        inc     0x30
        inc     r7
        cjne    r7, #4, ask
done:   sjmp    done
