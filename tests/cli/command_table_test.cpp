// The command table is the one list of command words: the completion script and the manual
// page must offer exactly these, no fewer and no more.
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/cli_commands.hpp"

namespace tw::test {
namespace {

std::string Source(const std::string& path) {
  std::ifstream in(std::string(TINWEAVE_SOURCE_DIR) + "/" + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> TableWords() {
  std::set<std::string> words;
  for (const cli::Command& command : cli::Commands()) words.insert(command.word);
  return words;
}

// Every first group of `pattern` over the lines of `text`, split at `|`.
std::set<std::string> Matches(const std::string& text, const std::string& pattern) {
  std::set<std::string> found;
  const std::regex re(pattern);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, re)) continue;
    std::istringstream alternatives(m[1].str());
    for (std::string word; std::getline(alternatives, word, '|');) found.insert(word);
  }
  return found;
}

// The part of a manual page source between "# TITLE" and the next heading.
std::string Section(const std::string& page, const std::string& title) {
  const auto start = page.find("\n# " + title + "\n");
  if (start == std::string::npos) return {};
  const auto end = page.find("\n# ", start + 1);
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(CommandTable, CompletionAndManualPageNameExactlyItsWords) {
  const std::set<std::string> words = TableWords();
  ASSERT_FALSE(words.empty());

  const std::string completion = Source("completion/tinweave.bash");
  ASSERT_FALSE(completion.empty());
  // The words offered first, and a branch of options for each command.
  std::set<std::string> offered;
  {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(completion, m, std::regex(R"(_tinweave_commands="([^"]*)\")")));
    std::istringstream list(m[1].str());
    for (std::string word; list >> word;) offered.insert(word);
  }
  EXPECT_EQ(offered, words);
  EXPECT_EQ(Matches(completion, R"(^ +([a-z][a-z|-]*)\))"), words);

  const std::string page = Source("docs/tinweave.1.scd");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(Matches(Section(page, "SYNOPSIS"), R"(^\*tinweave ([a-z-]+)\*)"), words);
  EXPECT_EQ(Matches(Section(page, "COMMANDS"), R"(^\*([a-z-]+)\*)"), words);
}

}  // namespace
}  // namespace tw::test
