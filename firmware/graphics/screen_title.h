#pragma once

// The title of a setup screen, a message or the MAX VALUES page: centred on
// column 64 in rows 0 to 7, with a rule on row 4 from each edge that runs
// three columns into the title's first cell and two into its last, so the
// words stand in a gap of the rule. Copied into a working buffer first, so
// at most 31 characters are drawn.
void DrawScreenTitle(const char *title);
