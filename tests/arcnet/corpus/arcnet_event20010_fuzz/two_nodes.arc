; two events for node 1, then a repeat
1,00000010,01,00,0E,00,00,00,18,00,05,00,00,00
1,00000020,00,01,02,03,04,05,06,07,08,09,0A,0B
2
1,00000030,02,ff,ff,ff,ff,ff,ff,ff,ff,ff,ff,ff
