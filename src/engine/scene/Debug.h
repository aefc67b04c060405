#pragma once

#include <exception>
#include <string>
#include <vector>

namespace engine {

// The debug log: one plain line per message. Error lines begin with "ERROR ".
// Lines go to the log file when one is set, else to standard error; tests can keep
// them in memory and read them back.
class Debug {
public:
    static void Log(const std::string& line);
    static void LogError(const std::string& line);
    // An exception that nothing caught (a failed boot step, a failed completion callback).
    static void LogException(const std::exception_ptr& error);

    // Opens (truncates) the log file; false when it cannot be written.
    static bool SetLogFile(const std::string& path);
    static void SetEcho(bool toStderr);
    // Keep every line in memory (tests); Lines() returns them in order.
    static void SetCapture(bool capture);
    static const std::vector<std::string>& Lines();
    static void ClearLines();
    static int ErrorCount();
};

} // namespace engine
