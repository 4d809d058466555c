// The disassembler line for every opcode, written out, plus a few chosen
// operand bytes that show the differences between like instructions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/names.h"
#include "core_fixture.h"

namespace {

struct Line {
  uint8_t op, b1, b2;
  uint16_t address;
  const char* text;
};

const Line kLines[] = {
    {0x00, 0x8D, 0xFE, 0x0100, " 0100   00         nop    "},
    {0x01, 0x8D, 0xFE, 0x0100, " 0100   018D       ajmp   008D"},
    {0x02, 0x8D, 0xFE, 0x0100, " 0100   028DFE     ljmp  8DFE"},
    {0x03, 0x8D, 0xFE, 0x0100, " 0100   03         rr    A"},
    {0x04, 0x8D, 0xFE, 0x0100, " 0100   04         inc   A"},
    {0x05, 0x8D, 0xFE, 0x0100, " 0100   058D       inc   TH1"},
    {0x06, 0x8D, 0xFE, 0x0100, " 0100   06         inc   @R0"},
    {0x07, 0x8D, 0xFE, 0x0100, " 0100   07         inc   @R1"},
    {0x08, 0x8D, 0xFE, 0x0100, " 0100   08         inc   R0"},
    {0x09, 0x8D, 0xFE, 0x0100, " 0100   09         inc   R1"},
    {0x0A, 0x8D, 0xFE, 0x0100, " 0100   0A         inc   R2"},
    {0x0B, 0x8D, 0xFE, 0x0100, " 0100   0B         inc   R3"},
    {0x0C, 0x8D, 0xFE, 0x0100, " 0100   0C         inc   R4"},
    {0x0D, 0x8D, 0xFE, 0x0100, " 0100   0D         inc   R5"},
    {0x0E, 0x8D, 0xFE, 0x0100, " 0100   0E         inc   R6"},
    {0x0F, 0x8D, 0xFE, 0x0100, " 0100   0F         inc   R7"},
    {0x10, 0x8D, 0xFE, 0x0100, " 0100   108DFE     jbc   TCON.TF0,0101"},
    {0x11, 0x8D, 0xFE, 0x0100, " 0100   118D       acall 008D"},
    {0x12, 0x8D, 0xFE, 0x0100, " 0100   128DFE     lcall 8DFE"},
    {0x13, 0x8D, 0xFE, 0x0100, " 0100   13         rrc   A"},
    {0x14, 0x8D, 0xFE, 0x0100, " 0100   14         dec   A"},
    {0x15, 0x8D, 0xFE, 0x0100, " 0100   158D       dec   TH1"},
    {0x16, 0x8D, 0xFE, 0x0100, " 0100   16         dec   @R0"},
    {0x17, 0x8D, 0xFE, 0x0100, " 0100   17         dec   @R1"},
    {0x18, 0x8D, 0xFE, 0x0100, " 0100   18         dec   R0"},
    {0x19, 0x8D, 0xFE, 0x0100, " 0100   19         dec   R1"},
    {0x1A, 0x8D, 0xFE, 0x0100, " 0100   1A         dec   R2"},
    {0x1B, 0x8D, 0xFE, 0x0100, " 0100   1B         dec   R3"},
    {0x1C, 0x8D, 0xFE, 0x0100, " 0100   1C         dec   R4"},
    {0x1D, 0x8D, 0xFE, 0x0100, " 0100   1D         dec   R5"},
    {0x1E, 0x8D, 0xFE, 0x0100, " 0100   1E         dec   R6"},
    {0x1F, 0x8D, 0xFE, 0x0100, " 0100   1F         dec   R7"},
    {0x20, 0x8D, 0xFE, 0x0100, " 0100   208DFE     jb    TCON.TF0,0101"},
    {0x21, 0x8D, 0xFE, 0x0100, " 0100   218D       ajmp   018D"},
    {0x22, 0x8D, 0xFE, 0x0100, " 0100   22         ret   "},
    {0x23, 0x8D, 0xFE, 0x0100, " 0100   23         rl    A"},
    {0x24, 0x8D, 0xFE, 0x0100, " 0100   248D       add   A,#8D"},
    {0x25, 0x8D, 0xFE, 0x0100, " 0100   258D       add   A,TH1"},
    {0x26, 0x8D, 0xFE, 0x0100, " 0100   26         add   A,@R0"},
    {0x27, 0x8D, 0xFE, 0x0100, " 0100   27         add   A,@R1"},
    {0x28, 0x8D, 0xFE, 0x0100, " 0100   28         add   A,R0"},
    {0x29, 0x8D, 0xFE, 0x0100, " 0100   29         add   A,R1"},
    {0x2A, 0x8D, 0xFE, 0x0100, " 0100   2A         add   A,R2"},
    {0x2B, 0x8D, 0xFE, 0x0100, " 0100   2B         add   A,R3"},
    {0x2C, 0x8D, 0xFE, 0x0100, " 0100   2C         add   A,R4"},
    {0x2D, 0x8D, 0xFE, 0x0100, " 0100   2D         add   A,R5"},
    {0x2E, 0x8D, 0xFE, 0x0100, " 0100   2E         add   A,R6"},
    {0x2F, 0x8D, 0xFE, 0x0100, " 0100   2F         add   A,R7"},
    {0x30, 0x8D, 0xFE, 0x0100, " 0100   308DFE     jnb   TCON.TF0,0101"},
    {0x31, 0x8D, 0xFE, 0x0100, " 0100   318D       acall 018D"},
    {0x32, 0x8D, 0xFE, 0x0100, " 0100   32         reti"},
    {0x33, 0x8D, 0xFE, 0x0100, " 0100   33         rlc   A"},
    {0x34, 0x8D, 0xFE, 0x0100, " 0100   348D       addc  A,#8D"},
    {0x35, 0x8D, 0xFE, 0x0100, " 0100   358D       addc  A,TH1"},
    {0x36, 0x8D, 0xFE, 0x0100, " 0100   36         addc  A,@R0"},
    {0x37, 0x8D, 0xFE, 0x0100, " 0100   37         addc  A,@R1"},
    {0x38, 0x8D, 0xFE, 0x0100, " 0100   38         addc  A,R0"},
    {0x39, 0x8D, 0xFE, 0x0100, " 0100   39         addc  A,R1"},
    {0x3A, 0x8D, 0xFE, 0x0100, " 0100   3A         addc  A,R2"},
    {0x3B, 0x8D, 0xFE, 0x0100, " 0100   3B         addc  A,R3"},
    {0x3C, 0x8D, 0xFE, 0x0100, " 0100   3C         addc  A,R4"},
    {0x3D, 0x8D, 0xFE, 0x0100, " 0100   3D         addc  A,R5"},
    {0x3E, 0x8D, 0xFE, 0x0100, " 0100   3E         addc  A,R6"},
    {0x3F, 0x8D, 0xFE, 0x0100, " 0100   3F         addc  A,R7"},
    {0x40, 0x8D, 0xFE, 0x0100, " 0100   408D       jc    008F"},
    {0x41, 0x8D, 0xFE, 0x0100, " 0100   418D       ajmp   028D"},
    {0x42, 0x8D, 0xFE, 0x0100, " 0100   428D       orl   8D,A"},
    {0x43, 0x8D, 0xFE, 0x0100, " 0100   438DFE     orl   TH1,#FE"},
    {0x44, 0x8D, 0xFE, 0x0100, " 0100   448D       orl   A,#8D"},
    {0x45, 0x8D, 0xFE, 0x0100, " 0100   458D       orl   A,TH1"},
    {0x46, 0x8D, 0xFE, 0x0100, " 0100   46         orl   A,@R0"},
    {0x47, 0x8D, 0xFE, 0x0100, " 0100   47         orl   A,@R1"},
    {0x48, 0x8D, 0xFE, 0x0100, " 0100   48         orl   A,R0"},
    {0x49, 0x8D, 0xFE, 0x0100, " 0100   49         orl   A,R1"},
    {0x4A, 0x8D, 0xFE, 0x0100, " 0100   4A         orl   A,R2"},
    {0x4B, 0x8D, 0xFE, 0x0100, " 0100   4B         orl   A,R3"},
    {0x4C, 0x8D, 0xFE, 0x0100, " 0100   4C         orl   A,R4"},
    {0x4D, 0x8D, 0xFE, 0x0100, " 0100   4D         orl   A,R5"},
    {0x4E, 0x8D, 0xFE, 0x0100, " 0100   4E         orl   A,R6"},
    {0x4F, 0x8D, 0xFE, 0x0100, " 0100   4F         orl   A,R7"},
    {0x50, 0x8D, 0xFE, 0x0100, " 0100   508D       jnc   008F"},
    {0x51, 0x8D, 0xFE, 0x0100, " 0100   518D       acall 028D"},
    {0x52, 0x8D, 0xFE, 0x0100, " 0100   528D       anl   TH1,A"},
    {0x53, 0x8D, 0xFE, 0x0100, " 0100   538DFE     anl   TH1,#FE"},
    {0x54, 0x8D, 0xFE, 0x0100, " 0100   548D       anl   A,#8D"},
    {0x55, 0x8D, 0xFE, 0x0100, " 0100   558D       anl   A,TH1"},
    {0x56, 0x8D, 0xFE, 0x0100, " 0100   56         anl   A,@R0"},
    {0x57, 0x8D, 0xFE, 0x0100, " 0100   57         anl   A,@R1"},
    {0x58, 0x8D, 0xFE, 0x0100, " 0100   58         anl   A,R0"},
    {0x59, 0x8D, 0xFE, 0x0100, " 0100   59         anl   A,R1"},
    {0x5A, 0x8D, 0xFE, 0x0100, " 0100   5A         anl   A,R2"},
    {0x5B, 0x8D, 0xFE, 0x0100, " 0100   5B         anl   A,R3"},
    {0x5C, 0x8D, 0xFE, 0x0100, " 0100   5C         anl   A,R4"},
    {0x5D, 0x8D, 0xFE, 0x0100, " 0100   5D         anl   A,R5"},
    {0x5E, 0x8D, 0xFE, 0x0100, " 0100   5E         anl   A,R6"},
    {0x5F, 0x8D, 0xFE, 0x0100, " 0100   5F         anl   A,R7"},
    {0x60, 0x8D, 0xFE, 0x0100, " 0100   608D       jz    008F"},
    {0x61, 0x8D, 0xFE, 0x0100, " 0100   618D       ajmp   038D"},
    {0x62, 0x8D, 0xFE, 0x0100, " 0100   628D       xrl   8D,A"},
    {0x63, 0x8D, 0xFE, 0x0100, " 0100   638DFE     xrl   TH1,#FE"},
    {0x64, 0x8D, 0xFE, 0x0100, " 0100   648D       xrl   A,#8D"},
    {0x65, 0x8D, 0xFE, 0x0100, " 0100   658D       xrl   A,TH1"},
    {0x66, 0x8D, 0xFE, 0x0100, " 0100   66         xrl   A,@R0"},
    {0x67, 0x8D, 0xFE, 0x0100, " 0100   67         xrl   A,@R1"},
    {0x68, 0x8D, 0xFE, 0x0100, " 0100   68         xrl   A,R0"},
    {0x69, 0x8D, 0xFE, 0x0100, " 0100   69         xrl   A,R1"},
    {0x6A, 0x8D, 0xFE, 0x0100, " 0100   6A         xrl   A,R2"},
    {0x6B, 0x8D, 0xFE, 0x0100, " 0100   6B         xrl   A,R3"},
    {0x6C, 0x8D, 0xFE, 0x0100, " 0100   6C         xrl   A,R4"},
    {0x6D, 0x8D, 0xFE, 0x0100, " 0100   6D         xrl   A,R5"},
    {0x6E, 0x8D, 0xFE, 0x0100, " 0100   6E         xrl   A,R6"},
    {0x6F, 0x8D, 0xFE, 0x0100, " 0100   6F         xrl   A,R7"},
    {0x70, 0x8D, 0xFE, 0x0100, " 0100   708D       jnz   008F"},
    {0x71, 0x8D, 0xFE, 0x0100, " 0100   718D       acall 038D"},
    {0x72, 0x8D, 0xFE, 0x0100, " 0100   728D       orl   C,8D"},
    {0x73, 0x8D, 0xFE, 0x0100, " 0100   73         jmp   @A + DPTR"},
    {0x74, 0x8D, 0xFE, 0x0100, " 0100   748D       mov   A,#8D"},
    {0x75, 0x8D, 0xFE, 0x0100, " 0100   758DFE     mov   TH1,#FE"},
    {0x76, 0x8D, 0xFE, 0x0100, " 0100   768D       mov   @R0,#8D"},
    {0x77, 0x8D, 0xFE, 0x0100, " 0100   778D       mov   @R1,#8D"},
    {0x78, 0x8D, 0xFE, 0x0100, " 0100   788D       mov   R0,#8D"},
    {0x79, 0x8D, 0xFE, 0x0100, " 0100   798D       mov   R1,#8D"},
    {0x7A, 0x8D, 0xFE, 0x0100, " 0100   7A8D       mov   R2,#8D"},
    {0x7B, 0x8D, 0xFE, 0x0100, " 0100   7B8D       mov   R3,#8D"},
    {0x7C, 0x8D, 0xFE, 0x0100, " 0100   7C8D       mov   R4,#8D"},
    {0x7D, 0x8D, 0xFE, 0x0100, " 0100   7D8D       mov   R5,#8D"},
    {0x7E, 0x8D, 0xFE, 0x0100, " 0100   7E8D       mov   R6,#8D"},
    {0x7F, 0x8D, 0xFE, 0x0100, " 0100   7F8D       mov   R7,#8D"},
    {0x80, 0x8D, 0xFE, 0x0100, " 0100   808D       sjmp  008F"},
    {0x81, 0x8D, 0xFE, 0x0100, " 0100   818D       ajmp   048D"},
    {0x82, 0x8D, 0xFE, 0x0100, " 0100   828D       anl   C,TCON.TF0"},
    {0x83, 0x8D, 0xFE, 0x0100, " 0100   83         movc  A,@A+PC"},
    {0x84, 0x8D, 0xFE, 0x0100, " 0100   84         div   AB"},
    {0x85, 0x8D, 0xFE, 0x0100, " 0100   858DFE     mov   FE,TH1"},
    {0x86, 0x8D, 0xFE, 0x0100, " 0100   868D       mov   TH1,@R0"},
    {0x87, 0x8D, 0xFE, 0x0100, " 0100   878D       mov   TH1,@R1"},
    {0x88, 0x8D, 0xFE, 0x0100, " 0100   888D       mov   TH1,R0"},
    {0x89, 0x8D, 0xFE, 0x0100, " 0100   898D       mov   TH1,R1"},
    {0x8A, 0x8D, 0xFE, 0x0100, " 0100   8A8D       mov   TH1,R2"},
    {0x8B, 0x8D, 0xFE, 0x0100, " 0100   8B8D       mov   TH1,R3"},
    {0x8C, 0x8D, 0xFE, 0x0100, " 0100   8C8D       mov   TH1,R4"},
    {0x8D, 0x8D, 0xFE, 0x0100, " 0100   8D8D       mov   TH1,R5"},
    {0x8E, 0x8D, 0xFE, 0x0100, " 0100   8E8D       mov   TH1,R6"},
    {0x8F, 0x8D, 0xFE, 0x0100, " 0100   8F8D       mov   TH1,R7"},
    {0x90, 0x8D, 0xFE, 0x0100, " 0100   908DFE     mov   DPTR,#8DFE"},
    {0x91, 0x8D, 0xFE, 0x0100, " 0100   918D       acall 048D"},
    {0x92, 0x8D, 0xFE, 0x0100, " 0100   928D       mov   TCON.TF0,C"},
    {0x93, 0x8D, 0xFE, 0x0100, " 0100   93         movc  A,@A+DPTR"},
    {0x94, 0x8D, 0xFE, 0x0100, " 0100   948D       subb  A,#8D"},
    {0x95, 0x8D, 0xFE, 0x0100, " 0100   958D       subb  A,TH1"},
    {0x96, 0x8D, 0xFE, 0x0100, " 0100   96         subb  A,@R0"},
    {0x97, 0x8D, 0xFE, 0x0100, " 0100   97         subb  A,@R1"},
    {0x98, 0x8D, 0xFE, 0x0100, " 0100   98         subb  A,R0"},
    {0x99, 0x8D, 0xFE, 0x0100, " 0100   99         subb  A,R1"},
    {0x9A, 0x8D, 0xFE, 0x0100, " 0100   9A         subb  A,R2"},
    {0x9B, 0x8D, 0xFE, 0x0100, " 0100   9B         subb  A,R3"},
    {0x9C, 0x8D, 0xFE, 0x0100, " 0100   9C         subb  A,R4"},
    {0x9D, 0x8D, 0xFE, 0x0100, " 0100   9D         subb  A,R5"},
    {0x9E, 0x8D, 0xFE, 0x0100, " 0100   9E         subb  A,R6"},
    {0x9F, 0x8D, 0xFE, 0x0100, " 0100   9F         subb  A,R7"},
    {0xA0, 0x8D, 0xFE, 0x0100, " 0100   A08D       orl   C,/TCON.TF0"},
    {0xA1, 0x8D, 0xFE, 0x0100, " 0100   A18D       ajmp   058D"},
    {0xA2, 0x8D, 0xFE, 0x0100, " 0100   A28D       mov   C,TCON.TF0"},
    {0xA3, 0x8D, 0xFE, 0x0100, " 0100   A3         inc   DPTR"},
    {0xA4, 0x8D, 0xFE, 0x0100, " 0100   A4         mul   AB"},
    {0xA5, 0x8D, 0xFE, 0x0100, " 0100   A5         res   "},
    {0xA6, 0x8D, 0xFE, 0x0100, " 0100   A68D       mov   @R0,TH1"},
    {0xA7, 0x8D, 0xFE, 0x0100, " 0100   A78D       mov   @R1,TH1"},
    {0xA8, 0x8D, 0xFE, 0x0100, " 0100   A88D       mov   R0,TH1"},
    {0xA9, 0x8D, 0xFE, 0x0100, " 0100   A98D       mov   R1,TH1"},
    {0xAA, 0x8D, 0xFE, 0x0100, " 0100   AA8D       mov   R2,TH1"},
    {0xAB, 0x8D, 0xFE, 0x0100, " 0100   AB8D       mov   R3,TH1"},
    {0xAC, 0x8D, 0xFE, 0x0100, " 0100   AC8D       mov   R4,TH1"},
    {0xAD, 0x8D, 0xFE, 0x0100, " 0100   AD8D       mov   R5,TH1"},
    {0xAE, 0x8D, 0xFE, 0x0100, " 0100   AE8D       mov   R6,TH1"},
    {0xAF, 0x8D, 0xFE, 0x0100, " 0100   AF8D       mov   R7,TH1"},
    {0xB0, 0x8D, 0xFE, 0x0100, " 0100   B08D       anl   C,/TCON.TF0"},
    {0xB1, 0x8D, 0xFE, 0x0100, " 0100   B18D       acall 058D"},
    {0xB2, 0x8D, 0xFE, 0x0100, " 0100   B28D       cpl   TCON.TF0"},
    {0xB3, 0x8D, 0xFE, 0x0100, " 0100   B3         cpl   C"},
    {0xB4, 0x8D, 0xFE, 0x0100, " 0100   B48DFE     cjne  A,#8D,0101"},
    {0xB5, 0x8D, 0xFE, 0x0100, " 0100   B58DFE     cjne  A,TH1,0101"},
    {0xB6, 0x8D, 0xFE, 0x0100, " 0100   B68DFE     cjne  @R0,#8D,0101"},
    {0xB7, 0x8D, 0xFE, 0x0100, " 0100   B78DFE     cjne  @R1,#8D,0101"},
    {0xB8, 0x8D, 0xFE, 0x0100, " 0100   B88DFE     cjne  R0,#8D,0101"},
    {0xB9, 0x8D, 0xFE, 0x0100, " 0100   B98DFE     cjne  R1,#8D,0101"},
    {0xBA, 0x8D, 0xFE, 0x0100, " 0100   BA8DFE     cjne  R2,#8D,0101"},
    {0xBB, 0x8D, 0xFE, 0x0100, " 0100   BB8DFE     cjne  R3,#8D,0101"},
    {0xBC, 0x8D, 0xFE, 0x0100, " 0100   BC8DFE     cjne  R4,#8D,0101"},
    {0xBD, 0x8D, 0xFE, 0x0100, " 0100   BD8DFE     cjne  R5,#8D,0101"},
    {0xBE, 0x8D, 0xFE, 0x0100, " 0100   BE8DFE     cjne  R6,#8D,0101"},
    {0xBF, 0x8D, 0xFE, 0x0100, " 0100   BF8DFE     cjne  R7,#8D,0101"},
    {0xC0, 0x8D, 0xFE, 0x0100, " 0100   C08D       push  TH1"},
    {0xC1, 0x8D, 0xFE, 0x0100, " 0100   C18D       ajmp   068D"},
    {0xC2, 0x8D, 0xFE, 0x0100, " 0100   C28D       clr   TCON.TF0"},
    {0xC3, 0x8D, 0xFE, 0x0100, " 0100   C3         clr   C"},
    {0xC4, 0x8D, 0xFE, 0x0100, " 0100   C4         swap  A"},
    {0xC5, 0x8D, 0xFE, 0x0100, " 0100   C58D       xch   A,TH1"},
    {0xC6, 0x8D, 0xFE, 0x0100, " 0100   C6         xch   A,@R0"},
    {0xC7, 0x8D, 0xFE, 0x0100, " 0100   C7         xch   A,@R1"},
    {0xC8, 0x8D, 0xFE, 0x0100, " 0100   C8         xch   A,R0"},
    {0xC9, 0x8D, 0xFE, 0x0100, " 0100   C9         xch   A,R1"},
    {0xCA, 0x8D, 0xFE, 0x0100, " 0100   CA         xch   A,R2"},
    {0xCB, 0x8D, 0xFE, 0x0100, " 0100   CB         xch   A,R3"},
    {0xCC, 0x8D, 0xFE, 0x0100, " 0100   CC         xch   A,R4"},
    {0xCD, 0x8D, 0xFE, 0x0100, " 0100   CD         xch   A,R5"},
    {0xCE, 0x8D, 0xFE, 0x0100, " 0100   CE         xch   A,R6"},
    {0xCF, 0x8D, 0xFE, 0x0100, " 0100   CF         xch   A,R7"},
    {0xD0, 0x8D, 0xFE, 0x0100, " 0100   D08D       pop   TH1"},
    {0xD1, 0x8D, 0xFE, 0x0100, " 0100   D18D       acall 068D"},
    {0xD2, 0x8D, 0xFE, 0x0100, " 0100   D28D       setb  TCON.TF0"},
    {0xD3, 0x8D, 0xFE, 0x0100, " 0100   D3         setb  C"},
    {0xD4, 0x8D, 0xFE, 0x0100, " 0100   D4         da    A"},
    {0xD5, 0x8D, 0xFE, 0x0100, " 0100   D58DFE     djnz  TH1,FE"},
    {0xD6, 0x8D, 0xFE, 0x0100, " 0100   D6         xchd  A,@R0"},
    {0xD7, 0x8D, 0xFE, 0x0100, " 0100   D7         xchd  A,@R1"},
    {0xD8, 0x8D, 0xFE, 0x0100, " 0100   D88D       djnz  R0,008F"},
    {0xD9, 0x8D, 0xFE, 0x0100, " 0100   D98D       djnz  R1,008F"},
    {0xDA, 0x8D, 0xFE, 0x0100, " 0100   DA8D       djnz  R2,008F"},
    {0xDB, 0x8D, 0xFE, 0x0100, " 0100   DB8D       djnz  R3,008F"},
    {0xDC, 0x8D, 0xFE, 0x0100, " 0100   DC8D       djnz  R4,008F"},
    {0xDD, 0x8D, 0xFE, 0x0100, " 0100   DD8D       djnz  R5,008F"},
    {0xDE, 0x8D, 0xFE, 0x0100, " 0100   DE8D       djnz  R6,008F"},
    {0xDF, 0x8D, 0xFE, 0x0100, " 0100   DF8D       djnz  R7,008F"},
    {0xE0, 0x8D, 0xFE, 0x0100, " 0100   E0         movx  A,@DPTR"},
    {0xE1, 0x8D, 0xFE, 0x0100, " 0100   E18D       ajmp   078D"},
    {0xE2, 0x8D, 0xFE, 0x0100, " 0100   E2         movx  A,@R0"},
    {0xE3, 0x8D, 0xFE, 0x0100, " 0100   E3         movx  A,@R1"},
    {0xE4, 0x8D, 0xFE, 0x0100, " 0100   E4         clr   A"},
    {0xE5, 0x8D, 0xFE, 0x0100, " 0100   E58D       mov   A,TH1"},
    {0xE6, 0x8D, 0xFE, 0x0100, " 0100   E6         mov   A,@R0"},
    {0xE7, 0x8D, 0xFE, 0x0100, " 0100   E7         mov   A,@R1"},
    {0xE8, 0x8D, 0xFE, 0x0100, " 0100   E8         mov   A,R0"},
    {0xE9, 0x8D, 0xFE, 0x0100, " 0100   E9         mov   A,R1"},
    {0xEA, 0x8D, 0xFE, 0x0100, " 0100   EA         mov   A,R2"},
    {0xEB, 0x8D, 0xFE, 0x0100, " 0100   EB         mov   A,R3"},
    {0xEC, 0x8D, 0xFE, 0x0100, " 0100   EC         mov   A,R4"},
    {0xED, 0x8D, 0xFE, 0x0100, " 0100   ED         mov   A,R5"},
    {0xEE, 0x8D, 0xFE, 0x0100, " 0100   EE         mov   A,R6"},
    {0xEF, 0x8D, 0xFE, 0x0100, " 0100   EF         mov   A,R7"},
    {0xF0, 0x8D, 0xFE, 0x0100, " 0100   F0         movx  @DPTR,A"},
    {0xF1, 0x8D, 0xFE, 0x0100, " 0100   F18D       acall 078D"},
    {0xF2, 0x8D, 0xFE, 0x0100, " 0100   F2         movx  @R0,A"},
    {0xF3, 0x8D, 0xFE, 0x0100, " 0100   F3         movx  @R1,A"},
    {0xF4, 0x8D, 0xFE, 0x0100, " 0100   F4         cpl   A"},
    {0xF5, 0x8D, 0xFE, 0x0100, " 0100   F58D       mov   TH1,A"},
    {0xF6, 0x8D, 0xFE, 0x0100, " 0100   F6         mov   @R0,A"},
    {0xF7, 0x8D, 0xFE, 0x0100, " 0100   F7         mov   @R1,A"},
    {0xF8, 0x8D, 0xFE, 0x0100, " 0100   F8         mov   R0,A"},
    {0xF9, 0x8D, 0xFE, 0x0100, " 0100   F9         mov   R1,A"},
    {0xFA, 0x8D, 0xFE, 0x0100, " 0100   FA         mov   R2,A"},
    {0xFB, 0x8D, 0xFE, 0x0100, " 0100   FB         mov   R3,A"},
    {0xFC, 0x8D, 0xFE, 0x0100, " 0100   FC         mov   R4,A"},
    {0xFD, 0x8D, 0xFE, 0x0100, " 0100   FD         mov   R5,A"},
    {0xFE, 0x8D, 0xFE, 0x0100, " 0100   FE         mov   R6,A"},
    {0xFF, 0x8D, 0xFE, 0x0100, " 0100   FF         mov   R7,A"},
    {0x75, 0x90, 0x12, 0x0100, " 0100   759012     mov   P1,#12"},
    {0x80, 0xFE, 0x00, 0x0200, " 0200   80FE       sjmp  0200"},
    {0x80, 0x7F, 0x00, 0x0200, " 0200   807F       sjmp  0281"},
    {0x21, 0x34, 0x00, 0x07FF, " 07FF   2134       ajmp   0934"},
    {0x31, 0x34, 0x00, 0x07FF, " 07FF   3134       acall 0934"},
    {0xD5, 0x30, 0xFE, 0x0100, " 0100   D530FE     djnz  30,FE"},
    {0x85, 0x30, 0xE0, 0x0000, " 0000   8530E0     mov   ACC,30"},
    {0x87, 0x40, 0x00, 0x0000, " 0000   8740       mov   40,@R1"},
    {0x10, 0x8D, 0x05, 0x0300, " 0300   108D05     jbc   TCON.TF0,0308"},
    {0x02, 0xFF, 0xFF, 0xFFFF, " FFFF   02FFFF     ljmp  FFFF"},
    {0xE5, 0x30, 0x00, 0x0000, " 0000   E530       mov   A,30"},
    {0x24, 0x05, 0x00, 0x0000, " 0000   2405       add   A,#05"},
    {0x72, 0xD7, 0x00, 0x0000, " 0000   72D7       orl   C,D7"},
    {0x82, 0xD7, 0x00, 0x0000, " 0000   82D7       anl   C,PSW.CY"},
    {0xB5, 0xA8, 0x10, 0xFFF0, " FFF0   B5A810     cjne  A,IE,0003"},
    {0x20, 0xAE, 0x80, 0x0100, " 0100   20AE80     jb    IE.0AE,0083"},
    {0x30, 0x2F, 0x7F, 0x0100, " 0100   302F7F     jnb   2F,0182"},
};

TEST(Disassembler, EveryOpcodeFormatsItsLine) {
  std::vector<uint8_t> store(65536, 0);
  std::vector<bool> seen(256, false);
  for (const Line& l : kLines) {
    store[l.address] = l.op;
    store[static_cast<uint16_t>(l.address + 1)] = l.b1;
    store[static_cast<uint16_t>(l.address + 2)] = l.b2;
    char text[kDisassemblyLineSize];
    const uint8_t length = processor::disassemble(text, store.data(), l.address);
    EXPECT_STREQ(text, l.text) << "opcode " << std::hex << int(l.op);
    EXPECT_EQ(length, instruction_info[l.op].length);
    EXPECT_EQ(processor::disassemble(nullptr, store.data(), l.address), length);
    seen[l.op] = true;
  }
  for (std::size_t op = 0; op < 256; ++op) EXPECT_TRUE(seen[op]) << std::hex << op;
}

TEST(Disassembler, NoLineGivesTheLengthOnly) {
  struct Case {
    uint8_t op, length;
  } cases[] = {{0x02, 3}, {0x80, 2}, {0x00, 1}};
  std::vector<uint8_t> store(65536, 0);
  for (const Case& c : cases) {
    store[0] = c.op;
    EXPECT_EQ(processor::disassemble(nullptr, store.data(), 0), c.length);
  }
}

// Longest names in every operand position still fit the documented size.
TEST(Disassembler, LinesFitTheBuffer) {
  std::vector<uint8_t> store(65536, 0);
  for (int op = 0; op < 256; ++op) {
    for (int b : {0x00, 0x88, 0x98, 0xD4, 0xFF}) {
      store[0xFFFE] = static_cast<uint8_t>(op);
      store[0xFFFF] = static_cast<uint8_t>(b);
      store[0x0000] = static_cast<uint8_t>(b);
      char text[kDisassemblyLineSize + 8];
      std::memset(text, 'x', sizeof text);
      processor::disassemble(text, store.data(), 0xFFFE);
      EXPECT_LT(std::strlen(text), static_cast<std::size_t>(kDisassemblyLineSize));
    }
  }
}

// The line as printf makes it from the same table, the reference for the
// hand formatting over every opcode, every first operand byte and both
// ends of code memory (where the operands wrap).
std::string printf_line(const uint8_t* code, uint16_t address) {
  const uint8_t op = code[address];
  const instruction_row& row = instruction_info[op];
  const unsigned b1 = code[static_cast<uint16_t>(address + 1)], b2 = code[static_cast<uint16_t>(address + 2)];
  const unsigned t = static_target(op, address, [&](int k) { return code[static_cast<uint16_t>(address + k)]; });
  char operand[32] = "";
  const char* d1 = direct_names[b1];
  const char* n1 = bit_names[b1];
  switch (row.format) {
    case operand_format::none: break;
    case operand_format::space: std::snprintf(operand, sizeof operand, " "); break;
    case operand_format::addr11:
    case operand_format::rel: std::snprintf(operand, sizeof operand, "%04X", t); break;
    case operand_format::addr11_spaced: std::snprintf(operand, sizeof operand, " %04X", t); break;
    case operand_format::word: std::snprintf(operand, sizeof operand, "%02X%02X", b1, b2); break;
    case operand_format::bit_rel: std::snprintf(operand, sizeof operand, "%s,%04X", n1, t); break;
    case operand_format::imm_rel: std::snprintf(operand, sizeof operand, "%02X,%04X", b1, t); break;
    case operand_format::direct_rel: std::snprintf(operand, sizeof operand, "%s,%04X", d1, t); break;
    case operand_format::direct_offset: std::snprintf(operand, sizeof operand, "%s,%02X", d1, b2); break;
    case operand_format::direct_direct: std::snprintf(operand, sizeof operand, "%s,%s", direct_names[b2], d1); break;
    case operand_format::direct: std::snprintf(operand, sizeof operand, "%s", d1); break;
    case operand_format::direct_a: std::snprintf(operand, sizeof operand, "%s,A", d1); break;
    case operand_format::direct_imm: std::snprintf(operand, sizeof operand, "%s,#%02X", d1, b2); break;
    case operand_format::direct_ri: std::snprintf(operand, sizeof operand, "%s,@R%d", d1, op & 1); break;
    case operand_format::direct_rn: std::snprintf(operand, sizeof operand, "%s,R%d", d1, op & 7); break;
    case operand_format::bit: std::snprintf(operand, sizeof operand, "%s", n1); break;
    case operand_format::bit_c: std::snprintf(operand, sizeof operand, "%s,C", n1); break;
    case operand_format::imm: std::snprintf(operand, sizeof operand, "%02X", b1); break;
    case operand_format::imm_a: std::snprintf(operand, sizeof operand, "%02X,A", b1); break;
  }
  char line[128];
  if (row.length == 1)
    std::snprintf(line, sizeof line, " %04X   %02X         %s%s", address, op, row.text, operand);
  else if (row.length == 2)
    std::snprintf(line, sizeof line, " %04X   %02X%02X       %s%s", address, op, b1, row.text, operand);
  else
    std::snprintf(line, sizeof line, " %04X   %02X%02X%02X     %s%s", address, op, b1, b2, row.text, operand);
  return line;
}

TEST(Disassembler, HandFormattingMatchesPrintf) {
  std::vector<uint8_t> store(65536, 0);
  for (const int at : {0x0000, 0x07FE, 0x8001, 0xFFFE, 0xFFFF}) {
    const auto address = static_cast<uint16_t>(at);
    for (int op = 0; op < 256; ++op) {
      for (int b1 = 0; b1 < 256; ++b1) {
        store[address] = static_cast<uint8_t>(op);
        store[static_cast<uint16_t>(address + 1)] = static_cast<uint8_t>(b1);
        store[static_cast<uint16_t>(address + 2)] = static_cast<uint8_t>(b1 * 7 + 3);
        char text[kDisassemblyLineSize];
        processor::disassemble(text, store.data(), address);
        const std::string expected = printf_line(store.data(), address);
        if (expected != text) {
          ADD_FAILURE() << std::hex << "opcode " << op << " byte " << b1 << " at " << address << ": \"" << text
                        << "\", printf \"" << expected << "\"";
          return;
        }
      }
    }
  }
}

TEST(Names, TablesNameRegistersAndBits) {
  EXPECT_STREQ(direct_names[0x30], "30");
  EXPECT_STREQ(direct_names[0xC8], "C8");
  EXPECT_STREQ(direct_names[0x87], "PCON");
  EXPECT_STREQ(direct_names[0xF0], "B");
  EXPECT_STREQ(bit_names[0x7F], "7F");
  EXPECT_STREQ(bit_names[0x80], "P0.0");
  EXPECT_STREQ(bit_names[0xAE], "IE.0AE");
  EXPECT_STREQ(bit_names[0xBF], "IP.7");
  EXPECT_STREQ(bit_names[0xD1], "PSW.1");
  EXPECT_STREQ(bit_names[0xE7], "ACC.7");
  EXPECT_STREQ(bit_names[0xFF], "F8.7");
  for (int i = 0; i < 256; ++i) {
    EXPECT_LE(std::strlen(direct_names[i]), 4u);
    EXPECT_LE(std::strlen(bit_names[i]), 10u);
  }
}

}  // namespace
