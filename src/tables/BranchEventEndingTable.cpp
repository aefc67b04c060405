/*
 * Hands the branch ending file's path to CsvTableBase, whose row access the class exposes.
 */
#include "tables/BranchEventEndingTable.h"

BranchEventEndingTable::BranchEventEndingTable() : CsvTableBase("Assets/HotUpDate/Tables/BranchEventEnding.csv") {}
