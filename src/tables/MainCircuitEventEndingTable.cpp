/*
 * Binds this table to its CSV address; everything else is inherited.
 */
#include "tables/MainCircuitEventEndingTable.h"

MainCircuitEventEndingTable::MainCircuitEventEndingTable()
    : CsvTableBase("Assets/HotUpDate/Tables/MainCircuitEventEnding.csv") {}
