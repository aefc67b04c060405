#include "tables/AudioConfigTable.h"

AudioConfigTable::AudioConfigTable() : CsvTableBase("Assets/HotUpDate/Tables/AudioConfig.csv", 5) {}

void AudioConfigTable::ParseRow(CsvLine& line, AudioConfigRow& row) const {
    line.Read(row.id, row.name, row.volume, row.clipPath, row.audioType);
}
