#pragma once

// The empty base of the saved records (AllData itself is not one). The virtual destructor lets
// a settings holder tell the kind of a record it is handed.
struct Data {
    virtual ~Data() = default;
};
