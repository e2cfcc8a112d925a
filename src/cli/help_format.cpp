// Laying out kelvaro-cli's help from what CLI11 knows of the commands and options.
#include "cli/help_format.h"

#include <algorithm>
#include <vector>

namespace kelvaro::cli {

namespace {

// Builds the help text of a command from the options and subcommands registered with CLI11.
// DescribeCommand installs a HelpFormatter on an app, and CLI11 calls its make_help when help is
// asked for. That joins the usage line, the about text, a table of commands, a table of options
// and the footer, leaving out the parts that are empty. The tables are read from the app at that
// moment, so options added after DescribeCommand are listed too.
constexpr size_t kIndent = 2;
constexpr size_t kGap = 2;
constexpr size_t kMinColumn = 16;

struct Entry {
  std::string name;
  std::string text;
};

// "-o, --output FILE" for an option, "explore MAZE [options]" for a command.
std::string OptionName(const CLI::Option& option) {
  std::vector<std::string> names;
  for (const std::string& s : option.get_snames()) names.push_back("-" + s);
  for (const std::string& l : option.get_lnames()) names.push_back("--" + l);
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  if (!option.get_option_text().empty()) out += " " + option.get_option_text();
  return out;
}

// Names in a column wide enough for the longest; a text of several lines keeps to its column.
std::string Section(const std::string& title, const std::vector<Entry>& entries) {
  if (entries.empty()) return {};
  size_t width = kMinColumn;
  // A 13-character name such as "--style STYLE" needs 2 + 13 + 2 = 17 columns and moves the whole
  // section's texts from column 16 to 17.
  for (const Entry& e : entries) width = std::max(width, kIndent + e.name.size() + kGap);
  const std::string pad(width, ' ');
  std::string out = "\n" + title + ":\n";
  for (const Entry& e : entries) {
    std::string line = std::string(kIndent, ' ') + e.name;
    // Cannot wrap below zero: width is at least the indent, this name and the gap, so two or more
    // spaces are added.
    line += std::string(width - line.size(), ' ');
    for (const char c : e.text) {
      line += c;
      if (c == '\n') line += pad;
    }
    out += line + '\n';
  }
  return out;
}

std::vector<Entry> Options(const CLI::App& app) {
  std::vector<Entry> entries;
  const CLI::Option* help = app.get_help_ptr();
  for (const CLI::Option* o : app.get_options()) {
    // Positionals already stand on the usage line, and an empty group is how CLI11 marks an option
    // as hidden.
    if (o->get_positional() || o->get_group().empty() || o == help) continue;
    entries.push_back({OptionName(*o), o->get_description()});
  }
  // Help comes last, after what the command does.
  if (help) entries.push_back({OptionName(*help), help->get_description()});
  return entries;
}

std::vector<Entry> Commands(const CLI::App& app) {
  std::vector<Entry> entries;
  // The empty filter makes CLI11 return the registered subcommands; without an argument it would
  // return only those that were parsed.
  for (const CLI::App* sub : app.get_subcommands({})) {
    if (sub->get_group().empty()) continue;
    entries.push_back({sub->get_name() + " " + UsageArguments(*sub), sub->get_description()});
  }
  return entries;
}

}  // namespace

// Positionals appear in the order they were registered, with "..." after one that takes several
// values: mouse, with MAZE and a list PROGRAM, gives "MAZE PROGRAM... [options]".
std::string UsageArguments(const CLI::App& app) {
  if (!app.get_subcommands({}).empty()) return "COMMAND [ARGS]";
  std::string out;
  for (const CLI::Option* o : app.get_options()) {
    if (!o->get_positional()) continue;
    out += o->get_name(true, false);
    if (o->get_expected_max() > 1) out += "...";
    out += ' ';
  }
  return out + "[options]";
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode) const {
  std::string out = "usage: " + name + " " + UsageArguments(*app) + "\n";
  if (!about_.empty()) out += "\n" + about_;
  out += Section("commands", Commands(*app));
  out += Section("options", Options(*app));
  if (!footer_.empty()) out += "\n" + footer_;
  return out;
}

void DescribeCommand(CLI::App& app, const std::string& summary, std::string about,
                     std::string footer) {
  app.description(summary);
  app.formatter(std::make_shared<HelpFormatter>(std::move(about), std::move(footer)));
  // Replaces any help flag the app already had, so the wording is the same for each command
  // described here.
  app.set_help_flag("-h,--help", "show this help");
}

}  // namespace kelvaro::cli
