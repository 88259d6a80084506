/*
 * Turns the argument list of setup-check into CLI_OPTIONS. Each argument is offered to the valued
 * options in turn through TakeValue, which accepts both the "--name=value" and "--name value"
 * forms and moves the index past a separate value. An argument that no option claims and that does
 * not start with "--" becomes the medium folder. Rules that span several arguments, such as the
 * folder being required and --resolve taking one system and one language, run only after the loop,
 * so options may come in any order.
 */
#include "cli_options.h"

#include "commands/command_line.h"

#include <cstdlib>

namespace setup_check {
namespace {

// "0x0411", "1041": a language id of 16 bits.
bool ParseLanguage(const std::string& text, unsigned& id) {
    if (text.empty()) return false;
    char* end = nullptr;
    // Base 0 lets strtoul read "0x0411" as hex and "1041" as decimal.
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    // Any trailing character, zero, or a value past 16 bits is rejected; "0x10000" reads as 65536
    // and fails.
    if (*end != '\0' || value == 0 || value > 0xFFFF) return false;
    id = static_cast<unsigned>(value);
    return true;
}

// The value of "--name=value" or of "--name value".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name, std::string& value,
               bool& matched) {
    const std::string& arg = args[i];
    // Returns false only for a bare name with nothing after it; an argument that is neither the
    // bare name nor starts with "name=" leaves matched false and returns true, so the caller moves
    // on to the next option.
    matched = false;
    if (arg == name) {
        matched = true;
        if (i + 1 >= args.size()) return false;
        // The pre-increment consumes the value, so the loop's own ++i lands on the argument after
        // it: for {"--os", "W10"}, i goes from 0 to 1 here and to 2 in the loop.
        value = args[++i];
        return true;
    }
    // Only the exact name followed by '=' counts, so "--osx" does not match "--os", and
    // "--format=" gives an empty value that is then refused as an unknown format.
    if (arg.rfind(name + "=", 0) == 0) {
        matched = true;
        value = arg.substr(name.size() + 1);
        return true;
    }
    return true;
}

}  // namespace

const char* UsageText() {
    return "usage: setup-check [--format=text|sarif] [--os W10,...] [--lang 0x0411,...] [--list-checks]\n"
           "                   [--presume data/Kxrun.dll,...] [--resolve SECTION.KEY --os X --lang Y]\n"
           "                   <medium folder>\n"
           "  --presume  files taken as present although the folder lacks them (what a build adds)\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, CLI_OPTIONS& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        bool matched = false;
        // The comma expression sets error and returns false in one statement; every failure below
        // uses the same form.
        if (!TakeValue(args, i, "--format", value, matched)) return error = "--format needs a value", false;
        if (matched) {
            if (value == "text")
                options.format = OutputFormat::Text;
            else if (value == "sarif")
                options.format = OutputFormat::Sarif;
            else
                return error = "unknown format " + value, false;
            continue;
        }
        if (!TakeValue(args, i, "--os", value, matched)) return error = "--os needs a value", false;
        // Repeated --os options accumulate, and the --resolve rule after the loop counts them.
        if (matched) {
            for (const std::string& os : setup::commands::SplitCommaList(value))
                if (!os.empty()) options.oses.push_back(os);
            continue;
        }
        if (!TakeValue(args, i, "--lang", value, matched)) return error = "--lang needs a value", false;
        if (matched) {
            // Empty entries of a comma list are dropped for --os and --presume, but here an empty
            // entry fails ParseLanguage and stops parsing.
            for (const std::string& text : setup::commands::SplitCommaList(value)) {
                unsigned id = 0;
                if (!ParseLanguage(text, id)) return error = "not a language id: " + text, false;
                options.languages.push_back(id);
            }
            continue;
        }
        if (!TakeValue(args, i, "--presume", value, matched)) return error = "--presume needs file names", false;
        if (matched) {
            for (const std::string& file : setup::commands::SplitCommaList(value))
                if (!file.empty()) options.presumed.push_back(file);
            continue;
        }
        if (!TakeValue(args, i, "--resolve", value, matched)) return error = "--resolve needs SECTION.KEY", false;
        if (matched) {
            if (value.find('.') == std::string::npos) return error = "--resolve needs SECTION.KEY", false;
            options.resolve = value;
            continue;
        }
        if (args[i] == "--list-checks") {
            options.listChecks = true;
            continue;
        }
        // Any other "--" argument is an error; only a bare argument can be the folder, and a
        // second one is refused.
        if (args[i].rfind("--", 0) == 0) return error = "unknown option " + args[i], false;
        if (!options.folder.empty()) return error = "more than one medium folder", false;
        options.folder = args[i];
    }
    // --list-checks alone needs no folder.
    if (options.folder.empty() && !options.listChecks) return error = "no medium folder", false;
    // --resolve may come before --os and --lang, so this check waits for all arguments; "--os W10
    // --os W7" counts as two systems and fails.
    if (!options.resolve.empty() && (options.oses.size() > 1 || options.languages.size() > 1))
        return error = "--resolve takes one system and one language", false;
    return true;
}

}  // namespace setup_check
