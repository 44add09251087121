// wordbuild: builds the game's words from the shared word sources.
//
//   wordbuild [SOURCES] [--aspell FILE] [--out DATA_DIR] [--dump FILE]
//
// SOURCES is the word-source folder (default: ../shared/data/wordsources next
// to the repository). FILE for --aspell is aspell-fa's expanded word list:
//   aspell -d fa dump master | aspell -l fa expand > FILE
// Writes levels.txt, Kalamat/Words.txt, Kalamat/WordsShow.txt and
// daily_sources.txt under DATA_DIR (default: the repository's data/), and
// prints the table's figures. The same inputs always give the same files.

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/wordbuild/Daily.h"
#include "tools/wordbuild/Levels.h"
#include "tools/wordbuild/Lexicon.h"

namespace {

bool WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "wordbuild: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string repo = std::string(QUORVANE_DATA_DIR) + "/..";
    wb::SourcePaths paths;
    paths.wordsources = repo + "/../shared/data/wordsources";
    paths.lists = repo + "/tools/wordbuild";
    std::string out = QUORVANE_DATA_DIR;
    std::string dump;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--aspell" && i + 1 < argc)
            paths.aspell = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--dump" && i + 1 < argc)
            dump = argv[++i];
        else if (!a.empty() && a[0] != '-')
            paths.wordsources = a;
        else {
            std::fprintf(stderr, "usage: wordbuild [SOURCES] [--aspell FILE] [--out DATA_DIR] [--dump FILE]\n");
            return 2;
        }
    }

    wb::Lexicon lex;
    std::string err;
    if (!lex.Load(paths, err)) {
        std::fprintf(stderr, "wordbuild: %s\n", err.c_str());
        return 1;
    }
    lex.Decide();
    if (!dump.empty())
        lex.Dump(dump);

    wb::LevelBuilder levels(lex);
    if (!levels.Build(err)) {
        std::fprintf(stderr, "wordbuild: %s\n", err.c_str());
        return 1;
    }
    const std::vector<wb::DailySource> daily = wb::BuildDailySources(lex);

    std::string table;
    for (const wb::Level& lv : levels.Levels()) {
        for (std::size_t i = 0; i < lv.answers.size(); ++i)
            table += (i ? "," : "") + wb::Utf8(lv.answers[i]);
        table += '\n';
    }
    // One word a line, no line feed after the last: the game's reader would
    // turn a final line feed into an empty word.
    std::string words, shows;
    const std::vector<const wb::Entry*> dict = lex.Dictionary();
    for (std::size_t i = 0; i < dict.size(); ++i) {
        words += (i ? "\n" : "") + wb::Utf8(dict[i]->m);
        shows += (i ? "\n" : "") + wb::Utf8(dict[i]->display);
    }
    std::string sources;
    for (const wb::DailySource& d : daily) {
        sources += wb::Utf8(d.word) + '\t';
        for (std::size_t i = 0; i < d.subLevels.size(); ++i)
            sources += (i ? "," : "") + std::to_string(d.subLevels[i]);
        sources += '\n';
    }
    if (!WriteFile(out + "/levels.txt", table) || !WriteFile(out + "/Kalamat/Words.txt", words) ||
        !WriteFile(out + "/Kalamat/WordsShow.txt", shows) || !WriteFile(out + "/daily_sources.txt", sources))
        return 1;

    levels.PrintFigures(stdout);
    std::printf("dictionary: %zu words (%zu may be answers)\n", dict.size(), lex.Answers().size());
    wb::PrintDailyFigures(daily, stdout);
    return 0;
}
