/* xdata_pdata.c - SDCC's start-up copies the initialised xdata table from
 * code memory with MOVC A,@A+DPTR and MOVX @R0 (P2 the page), and leaves P2
 * on the pdata page; main reads the table with MOVX @DPTR and keeps a count
 * in pdata with MOVX @R0. Right only where the DPTR forms leave P2 alone:
 * verdict 0x01 when the table and the count are right, 0xFF otherwise.
 *
 * Build with: sdcc --debug --xram-loc 0x0100 --xram-size 0xFE00 xdata_pdata.c
 */
#include <8052.h>

__pdata volatile unsigned char count;           /* 0x0100, the pdata page */
__xdata unsigned char scratch[0x100];           /* puts the table on another page */
__xdata unsigned char table[8] = {3, 1, 4, 1, 5, 9, 2, 6};
unsigned char verdict;

void main(void)
{
    unsigned char i;
    unsigned int sum = 0;

    count = 0;
    for (i = 0; i < 8; i++) {
        sum += table[i];
        count++;
    }
    verdict = (sum == 31 && count == 8) ? 0x01 : 0xFF;
    for (;;)
        ;
}
