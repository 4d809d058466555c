/* printf_float.c - printf through putchar on the serial port: integers with
 * printf, a float with printf_fast_f (SDCC's printf prints none). Timer 1 in
 * mode 2 is the baud generator and TF1 is never cleared, as on a standard
 * 8032; PASS ends the text.
 *
 * Build with: sdcc --debug --xram-loc 0x0100 --xram-size 0xFE00 printf_float.c
 */
#include <8052.h>
#include <stdio.h>

int putchar(int c)
{
    while (!TI)
        ;
    TI = 0;
    SBUF = (unsigned char)c;
    return c;
}

void main(void)
{
    SCON = 0x50;      /* mode 1, receiver on */
    TMOD = 0x20;      /* timer 1: 8-bit auto-reload */
    TH1 = 0xFF;       /* an overflow every machine cycle */
    TL1 = 0xFF;
    PCON |= 0x80;     /* SMOD: 16 overflows a bit */
    TR1 = 1;
    TI = 1;           /* the transmitter is free */

    printf("int %d unsigned %u hex %x long %ld\n", -1234, 54321u, 0xBEEF, -100000L);
    printf_fast_f("float %f %f\n", 3.14159f, -0.5f);
    printf("PASS\n");
    for (;;)
        ;
}
