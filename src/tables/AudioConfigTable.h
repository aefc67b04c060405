#pragma once

#include "tables/AudioConfigRow.h"
#include "tables/CsvTableBase.h"

// The sound settings, by sound name. GetRow compares names exactly, letter case included.
// File "Assets/HotUpDate/Tables/AudioConfig.csv", 5 columns, keyed by name.
class AudioConfigTable : public CsvTableBase<AudioConfigRow, &AudioConfigRow::name> {
public:
    AudioConfigTable();

    using CsvTableBase::GetRow;
    using CsvTableBase::GetRows;
};
