/*
 * Binds this table to its CSV address; everything else is inherited.
 */
#include "tables/OrdinaryRandomEventEndingTable.h"

OrdinaryRandomEventEndingTable::OrdinaryRandomEventEndingTable()
    : CsvTableBase("Assets/HotUpDate/Tables/OrdinaryRandomEventEnding.csv") {}
