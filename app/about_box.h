// The About box: the product title and version with an OK button, run
// modally; the application's help context is 3 while it is open.
#pragma once

void show_about_box();
