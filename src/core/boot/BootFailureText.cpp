#include "core/boot/BootFailureText.h"

#include <filesystem>
#include <regex>

std::string BootFailureText::Describe(const std::string& message) {
    static const std::regex place(R"(^(.+?):(\d+)(?::(\d+))?: ([\s\S]*)$)");
    std::smatch m;
    if (!std::regex_match(message, m, place)) {
        return message.empty() ? std::string("原因不明") : "错误：" + message;
    }
    std::string where = "第 " + m[2].str() + " 行";
    if (m[3].matched) where += "，第 " + m[3].str() + " 列";
    return "出错的文件：" + m[1].str() + "\n出错的位置：" + where + "\n错误：" + m[4].str();
}

std::string BootFailureText::SaveNote(const std::string& savePath) {
    return "\n存档所在的文件夹：" + std::filesystem::path(savePath).parent_path().string() +
           "\n存档保持原样，没有被覆盖。";
}
