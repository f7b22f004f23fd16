#pragma once
// The editing rules of the constructor's main window, free of any window: tense IDs, the sorted
// word list, a word's page per tense, and picture references made absolute so the page editor
// (which shows pages from a blank document) and the saved file find the pictures.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "constructor/project_source.h"

namespace flexel {

// The smallest positive ID that no tense carries (1 for none). ID 0 is only "All tenses".
[[nodiscard]] int NewTenseId(const std::vector<ProjectTense>& tenses);
// A tense as the tense list shows it: "#%d# -- %s".
[[nodiscard]] std::string TenseListText(const ProjectTense& tense);
// Where word goes in a list sorted without regard to case: after the words equal to it, so a
// word added twice appears twice.
[[nodiscard]] std::size_t SortedWordPosition(const std::vector<ProjectWord>& words,
                                             std::string_view word);
// Sorts words without regard to case, keeping the order of equal ones.
void SortWords(std::vector<ProjectWord>& words);

// The page of word for tense id, without "id:": the first form line whose tense number is id;
// the empty page document when there is none.
[[nodiscard]] std::string PageOfTense(const ProjectWord& word, int id);
// Replaces the first form line of tense id by "id:" + page, or appends it.
void StorePage(ProjectWord& word, int id, const std::string& page);

// html with CR LF after every ">", split into lines, each line with a picture tag passed
// through ResolveImageReference, every line followed by CR LF.
[[nodiscard]] std::string ResolveImagePaths(const std::string& html,
                                            const std::string& projectFileName);
// The line with its picture reference made a full path: kept (without "file://") when the file
// exists there, else pointed at the file of that name in the project's folder when it exists
// there, else unchanged.
[[nodiscard]] std::string ResolveImageReference(const std::string& line,
                                                const std::string& projectFileName);

}  // namespace flexel
