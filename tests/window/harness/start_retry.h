// Starting an outside program whose start can fail by chance: one more try, and every try's log kept.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

// One try at a start, logging to the path it is given: what went wrong, as read from what the program left
// (its log, its ready signal), or nothing once it runs.
using StartTry = std::function<std::optional<std::string>(const std::string& log)>;

// Makes up to two tries; the first logs to `logPath`, the second beside it ("weston.log", "weston.2.log").
// Each try's log is added to `logs`; an empty `logPath` logs nowhere. Throws std::runtime_error when both
// fail, naming what failed in each and what each log says: the folder the logs are in may go with the
// thrower.
void startWithRetry(const std::string& what, const std::string& logPath, std::vector<std::string>& logs,
                    const StartTry& start);

}  // namespace window_test
