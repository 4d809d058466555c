/* reach_main.c - SDCC's start-up as it comes: it clears internal RAM from
 * 0xFF down through @R0 and puts the stack above the variables, here above
 * 0x80. main is reached, and returns from its call, only when indirect
 * addresses 0x81-0xFF are RAM.
 *
 * Build with: sdcc --debug --xram-loc 0x0100 --xram-size 0xFE00 reach_main.c
 */
#include <8052.h>

__idata unsigned char low_buffer[0x7C];  /* pushes the stack past 0x80 */
unsigned char reached;

unsigned char twice(unsigned char v)
{
    return (unsigned char)(v + v);
}

void main(void)
{
    low_buffer[0] = 0x21;
    reached = twice(low_buffer[0]);  /* 0x42 once the call has returned */
    for (;;)
        ;
}
