#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

// A folder of the running test's own under the system's temporary folder, named by `prefix`,
// the process id and the test's name: tests run in parallel (by ctest, or from several
// checkouts on one machine) never share one. It is not made here; the test makes and removes it.
inline std::filesystem::path TestFolder(const std::string& prefix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
}
