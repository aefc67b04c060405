/*
 * Hands the sound settings' CSV path to the table base, which supplies the row lookup.
 */
#include "tables/AudioConfigTable.h"

AudioConfigTable::AudioConfigTable() : CsvTableBase("Assets/HotUpDate/Tables/AudioConfig.csv") {}
