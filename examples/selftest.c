/* selftest.c - a C program as SDCC builds it by default (no --iram-size): its
 * start-up clears internal RAM up to 0xFF, copies the initialised xdata
 * table and keeps P2 on the pdata page. It checks the table and a pdata
 * counter and prints what it finds through putchar on the serial port,
 * ending with PASS or FAIL. It runs as it is built on a standard 8032:
 *
 *     korvan --batch -hselftest.ihx --standard-8032 --serial-out=- --until-serial=PASS
 *
 * Build with: sdcc --debug --xram-loc 0x0100 --xram-size 0xFE00 selftest.c
 * (external data from 0x0100 on and short of the last page: the ARCNET
 * controller's registers sit at 0x0000-0x0009 and its page byte at 0xFFFF).
 */
#include <8052.h>
#include <stdio.h>

__xdata unsigned char primes[8] = {2, 3, 5, 7, 11, 13, 17, 19};  /* sum 77 */
__pdata volatile unsigned char seen;                             /* primes read */

int putchar(int c)
{
    while (!TI)
        ;
    TI = 0;
    SBUF = (unsigned char)c;
    return c;
}

static void serial_init(void)
{
    SCON = 0x50;      /* mode 1, receiver on */
    TMOD = 0x20;      /* timer 1: 8-bit auto-reload, the baud generator */
    TH1 = 0xFD;       /* 9600 baud from 11.0592 MHz */
    TL1 = 0xFD;
    TR1 = 1;
    TI = 1;           /* the transmitter is free */
}

void main(void)
{
    unsigned char i;
    unsigned int sum = 0;

    serial_init();
    printf("selftest: SDCC start-up done\n");
    seen = 0;
    for (i = 0; i < sizeof primes; i++) {
        sum += primes[i];
        seen++;
    }
    printf("xdata table sum %u, pdata count %u\n", sum, (unsigned int)seen);
    printf(sum == 77 && seen == 8 ? "PASS\n" : "FAIL\n");
    for (;;)
        ;
}
