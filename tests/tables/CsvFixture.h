#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A table file as the content tools write it: four header lines, then the data lines,
// each ending in a line feed.
inline std::string TableFile(std::initializer_list<std::string_view> dataLines) {
    std::string text = "id,a,b\nint,string,string\n编号,甲,乙\nkey,,\n";
    for (std::string_view line : dataLines) {
        text += line;
        text += '\n';
    }
    return text;
}

// A buff line with the given id and otherwise valid cells (10 columns).
inline std::string BuffLine(int id, std::string_view name = "名") {
    return std::to_string(id) + ",Assets/HotUpDate/Sprites/Buff.png," + std::string(name) + ",说明,1,2,3,4,5,True";
}
