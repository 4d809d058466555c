/* ticker.c - the C example: a timer-0 interrupt counts ticks, the main loop
 * turns every tick into a reading on port 1, keeps a running average and
 * shows it on port 2. Small functions and a few globals give names to step
 * through and look at.
 *
 * Build with: sdcc --debug --iram-size 128 ticker.c   (writes ticker.ihx, ticker.cdb, ticker.map);
 * the chip's internal data memory ends at 80, so the start-up code must not
 * clear more.
 */
#include <8052.h>

volatile unsigned char ticks;     /* timer-0 interrupts so far */
unsigned char last_tick;          /* the tick the main loop saw last */
unsigned int sum;                 /* running sum of the last readings */
unsigned char average;            /* what port 2 shows */
__xdata unsigned char history[8]; /* the last eight readings */

void timer0_isr(void) __interrupt(1)
{
    TH0 = 0xFC;                   /* about 1000 machine cycles a tick */
    TL0 = 0x18;
    ticks++;
}

unsigned char read_sensor(unsigned char tick)
{
    return (unsigned char)(P1 ^ (tick << 1));
}

void remember(unsigned char slot, unsigned char value)
{
    sum -= history[slot];
    history[slot] = value;
    sum += value;
}

void main(void)
{
    unsigned char slot = 0;

    TMOD = 0x01;                  /* timer 0, 16-bit */
    TH0 = 0xFC;
    TL0 = 0x18;
    ET0 = 1;
    EA = 1;
    TR0 = 1;

    for (;;) {
        while (ticks == last_tick)
            ;                     /* wait for the next tick */
        last_tick = ticks;
        remember(slot, read_sensor(last_tick));
        slot = (slot + 1) & 7;
        average = (unsigned char)(sum >> 3);
        P2 = average;
    }
}
