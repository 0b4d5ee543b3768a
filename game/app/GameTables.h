#pragma once

// Empties every table the application fills for the run (boss levels, spell book, banners, statistics
// canvas, effect frames). The application calls it before its picture caches go, since the tables
// point into them.
void ClearGameTables();
