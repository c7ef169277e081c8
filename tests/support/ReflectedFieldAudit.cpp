/*
 * Finds data members of component classes that are neither reflected nor marked as left out, by
 * comparing the type registry with the text of the headers. Check locates and reads the header of
 * each component, makes sure the class is declared there, and looks up each member that
 * DataMembers lists. The listing is a light scan, not a C++ parser: the text is first stripped of
 * comments and literals, then the class body is cut into statements at semicolons and braces, and
 * each statement is judged by its words and brackets.
 */
#include "tests/support/ReflectedFieldAudit.h"

#include "engine/reflection/TypeRegistry.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

namespace gridgami::testing {
namespace {

using engine::TypeCategory;
using engine::TypeInfo;

// Drops comments, preprocessor lines and the contents of string and character literals, so braces and
// semicolons inside them cannot confuse the scan.
std::string Clean(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // True while only white space has been seen on the line, so an indented # still starts a
    // preprocessor line but one in the middle of a line does not.
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineStart && c == '#') {
            while (i < text.size() && text[i] != '\n')
                i += text[i] == '\\' && i + 1 < text.size() ? 2 : 1;
            out += '\n';
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
            lineStart = true;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            // Stops on the closing slash, which the loop's ++i then passes. A comment that is
            // never closed swallows the rest of the text.
            i = end == std::string_view::npos ? text.size() : end + 1;
            // The space keeps the words on both sides of the comment apart.
            out += ' ';
            continue;
        }
        if (c == '"' || c == '\'') {
            out += c;
            // The quotes stay and the contents go: "a;b" becomes "". An escaped character is
            // skipped together with its backslash, so \" does not end the string.
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\')
                    ++i;
            out += c;
            continue;
        }
        out += c;
        if (c == '\n')
            lineStart = true;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            lineStart = false;
    }
    return out;
}

bool IsIdentifierChar(char c) {
    // The cast is needed here and in the isspace calls: these functions are undefined for negative
    // values, which a plain char can hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// The character after the word must not continue an identifier, so "static_assert(x)" does not
// start with the word "static", and "classes" not with "class".
bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.starts_with(word) && (text.size() == word.size() || !IsIdentifierChar(text[word.size()]));
}

bool HasWord(std::string_view text, std::string_view word) {
    // A hit inside a longer identifier is passed over and the search goes on one character later,
    // so "myoperator" does not hide a real "operator" after it.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || !IsIdentifierChar(text[at - 1]);
        const bool endOk = at + word.size() == text.size() || !IsIdentifierChar(text[at + word.size()]);
        if (startOk && endOk)
            return true;
    }
    return false;
}

std::string StripAccessLabels(std::string statement) {
    // Labels have no semicolon of their own, so they stick to the statement that follows. Passes
    // repeat until one strips nothing, which handles labels in a row: "public: private: int a"
    // ends as "int a". Each pass trims first, so the result is trimmed too.
    for (bool stripped = true; stripped;) {
        stripped = false;
        statement = Trim(statement);
        for (std::string_view label : {"public", "protected", "private"})
            if (StartsWithWord(statement, label)) {
                const std::string rest = Trim(std::string_view(statement).substr(label.size()));
                if (rest.starts_with(':') && !rest.starts_with("::")) {
                    statement = rest.substr(1);
                    stripped = true;
                }
            }
    }
    return statement;
}

// Positions of the top-level (outside (), <>, [], {}) occurrences of `wanted` characters.
std::optional<std::size_t> FindTopLevel(std::string_view text, std::string_view wanted) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the bracket is counted, so an opening bracket can itself be looked for:
        // "(" is found in "int f(int)" but not in "std::function<void(int)> f", where it lies
        // inside <>.
        if (depth == 0 && wanted.find(c) != std::string_view::npos)
            return i;
        if (c == '(' || c == '<' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return std::nullopt;
}

bool IsFunctionHead(std::string_view statement) {
    // Checked first because the cut at "=" below would cut "operator=(" before its parenthesis and
    // make it look like a data member.
    if (HasWord(statement, "operator"))
        return true;
    // Only the part before an initializer counts: "int a = f(1)" has its parenthesis after the "="
    // and stays a data member.
    const std::string_view head = statement.substr(0, FindTopLevel(statement, "=").value_or(statement.size()));
    return FindTopLevel(head, "(").has_value();
}

bool IsSkippedDeclaration(std::string_view statement) {
    static constexpr std::string_view Words[] = {"using",    "friend",    "static",        "typedef",  "template",
                                                 "enum",     "class",     "struct",        "union",    "virtual",
                                                 "explicit", "constexpr", "static_assert", "namespace"};
    // An empty statement is normal here: it is what remains at the semicolon after a nested class
    // or enum whose body was skipped.
    if (statement.empty() || statement.starts_with('~'))
        return true;
    return std::any_of(std::begin(Words), std::end(Words),
                       [statement](std::string_view word) { return StartsWithWord(statement, word); });
}

// The declared names of a data member declaration ("int a, b" gives a and b).
void AddDeclaredNames(std::string_view statement, std::vector<std::string>& names) {
    while (!statement.empty()) {
        const std::size_t comma = FindTopLevel(statement, ",").value_or(statement.size());
        std::string_view declarator = statement.substr(0, comma);
        // The name is the last identifier before an initializer or array bound. For "std::map<int,
        // int> a, b = f(1, 2)" the commas inside brackets do not split, so the parts are
        // "std::map<int, int> a" and " b = f(1, 2)", giving a and b.
        declarator = declarator.substr(0, FindTopLevel(declarator, "={[").value_or(declarator.size()));
        std::size_t end = declarator.size();
        while (end > 0 && !IsIdentifierChar(declarator[end - 1]))
            --end;
        std::size_t begin = end;
        while (begin > 0 && IsIdentifierChar(declarator[begin - 1]))
            --begin;
        if (begin < end)
            names.emplace_back(declarator.substr(begin, end - begin));
        statement = comma < statement.size() ? statement.substr(comma + 1) : std::string_view{};
    }
}

std::optional<std::size_t> FindClassBody(const std::string& text, std::string_view className) {
    for (std::string_view keyword : {"class", "struct"}) {
        for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
            // Reading one past the last character is allowed on a std::string and gives a null
            // character, which is not a space, so a keyword at the very end is skipped.
            if ((at > 0 && IsIdentifierChar(text[at - 1])) ||
                !std::isspace(static_cast<unsigned char>(text[at + keyword.size()])))
                continue;
            std::size_t name = at + keyword.size();
            while (name < text.size() && std::isspace(static_cast<unsigned char>(text[name])))
                ++name;
            if (text.compare(name, className.size(), className) != 0 ||
                (name + className.size() < text.size() && IsIdentifierChar(text[name + className.size()])))
                continue;
            // A semicolon before any brace means a forward declaration, and the search goes on to
            // the definition. A base class list is passed over on the way to the brace. The result
            // is the position just after it.
            const std::size_t stop = text.find_first_of(";{", name);
            if (stop != std::string::npos && text[stop] == '{')
                return stop + 1;
        }
    }
    return std::nullopt;
}

// Returns the position after the brace matching the one at `open`, or the text's size when there
// is none.
std::size_t SkipBraces(const std::string& text, std::size_t open) {
    int depth = 1;
    std::size_t i = open + 1;
    for (; i < text.size() && depth > 0; ++i) {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}')
            --depth;
    }
    return i;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file gives no value, which keeps it distinct from an empty one.
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::filesystem::path> SearchHeader(const std::vector<std::filesystem::path>& roots,
                                                  const std::string& fileName) {
    std::error_code error;
    for (const auto& root : roots)
        for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
            if (entry->path().filename() == fileName)
                return entry->path();
    return std::nullopt;
}

} // namespace

// Lets Check tell a missing class from one without data members, as DataMembers returns an empty
// list for both.
bool ReflectedFieldAudit::ClassFound(std::string_view headerText, std::string_view className) {
    return FindClassBody(Clean(headerText), className).has_value();
}

std::vector<std::string> ReflectedFieldAudit::DataMembers(std::string_view headerText, std::string_view className) {
    const std::string text = Clean(headerText);
    std::vector<std::string> members;
    const auto body = FindClassBody(text, className);
    if (!body)
        return members;
    std::string statement;
    int parens = 0;
    for (std::size_t i = *body; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(')
            ++parens;
        else if (c == ')')
            --parens;
        // Inside parentheses braces and semicolons end nothing, so a default argument such as "S s
        // = {}" stays part of its declaration.
        if (parens > 0) {
            statement += c;
            continue;
        }
        // Nested braces are jumped over below, so this one closes the class itself.
        if (c == '}')
            break;
        if (c == '{') {
            const std::size_t after = SkipBraces(text, i);
            const std::string head = StripAccessLabels(statement);
            // Decides what the brace opens. In "int a{1};" the head "int a" is a data member, so
            // the braces join the statement and the semicolon completes it. In "int f() { return
            // a; }" the head is a function, and the statement is dropped with its body, which
            // needs no semicolon after it.
            const bool initializer = !IsSkippedDeclaration(head) && !IsFunctionHead(head);
            if (initializer)
                statement.append(text, i, after - i);
            else
                statement.clear();
            // One back, because the loop's ++i follows.
            i = after - 1;
            continue;
        }
        if (c == ';') {
            const std::string declaration = StripAccessLabels(statement);
            statement.clear();
            if (!IsSkippedDeclaration(declaration) && !IsFunctionHead(declaration))
                AddDeclaredNames(declaration, members);
            continue;
        }
        statement += c;
    }
    return members;
}

std::vector<std::string> ReflectedFieldAudit::Check(const engine::TypeRegistry& registry,
                                                    const std::vector<std::filesystem::path>& searchRoots) {
    std::vector<std::string> problems;
    for (const TypeInfo* type : registry.Types()) {
        if (type->Category() != TypeCategory::Component)
            continue;
        std::optional<std::filesystem::path> header;
        // A path given at registration wins; otherwise the header is expected to be named after
        // the class and is searched for under the roots.
        if (!type->HeaderPath().empty())
            header = type->HeaderPath();
        else
            header = SearchHeader(searchRoots, type->ClassName() + ".h");
        const std::string where = type->Name() + ": " + (header ? header->string() : type->ClassName() + ".h");
        const auto text = header ? ReadFile(*header) : std::nullopt;
        if (!text) {
            // Each problem is noted and the loop goes on, so a single run reports on every
            // component.
            problems.push_back(where + ": cannot read the header");
            continue;
        }
        if (!ClassFound(*text, type->ClassName())) {
            problems.push_back(where + ": class " + type->ClassName() + " is not declared there");
            continue;
        }
        const auto& marked = type->NotReflected();
        for (const std::string& member : DataMembers(*text, type->ClassName()))
            if (!type->FindField(member) && std::find(marked.begin(), marked.end(), member) == marked.end())
                problems.push_back(where + ": member '" + member +
                                   "' is not reflected: add type.Field, type.Lookup or type.NotReflected");
    }
    return problems;
}

} // namespace gridgami::testing
