/*
 * Holds a fixed table of Hungarian sentence frames and hands out one row by its number. A row
 * gives the text on either side of the gap, a prefix and a span over one of the shared verb sets,
 * so many rows point at the same few arrays. The data is constexpr and needs no setup, so a
 * reference from SentenceFrameAt stays good for the whole run. The row number is the only key: two
 * rows can hold the same content, as rows 2 and 47 do.
 */
#include "SentenceFrames.hpp"

#include <array>

#include "shared/ErrorTrap.hpp"

// The material keeps one row a line, as the tables are written: not laid out.
// clang-format off
namespace zelmo {
namespace {

// The verb sets the frames draw from.
constexpr std::array<std::string_view, 3> kVerbs1{"megy", "jön", "lép"};
// The sets must stay at namespace scope: the rows of kFrames store spans, which point at these
// arrays and copy nothing. The count in the type has to match the list, since a longer list does
// not compile and a shorter one leaves empty verbs at the end.
constexpr std::array<std::string_view, 4> kVerbs2{"megy", "szalad", "jön", "sétál"};
constexpr std::array<std::string_view, 4> kVerbs3{"megy", "lép", "jön", "szalad"};
constexpr std::array<std::string_view, 3> kVerbs4{"megy", "jön", "szalad"};
// A set of one leaves no choice: rows 4, 5, 6 and 70 take megy alone.
constexpr std::array<std::string_view, 1> kVerbs5{"megy"};
constexpr std::array<std::string_view, 4> kVerbs6{"megy", "szalad", "siet", "sétál"};
constexpr std::array<std::string_view, 1> kVerbs7{"lép"};
// Lacks the szalad of kVerbs10, and that is all that tells row 12 from row 30.
constexpr std::array<std::string_view, 2> kVerbs8{"lép", "megy"};
// Goes with the rows about vehicles, 14 to 18 and 50 to 65.
constexpr std::array<std::string_view, 1> kVerbs9{"száll"};
constexpr std::array<std::string_view, 3> kVerbs10{"megy", "lép", "szalad"};
constexpr std::array<std::string_view, 5> kVerbs11{"megy", "szalad", "jön", "sétál", "siet"};

// Rows are found by position, so inserting or removing one in the middle shifts those after it and
// makes the trailing numbers wrong. kSentenceFrames fixes the size: a row too many does not
// compile, while a row too few leaves a blank last row with no verbs. An empty Place is allowed,
// as in row 5, where (este) stands before the gap and nothing after it.
constexpr std::array<SentenceFrame, kSentenceFrames> kFrames{{
    {"", "a szobába", "be", kVerbs1},  // 0
    {"", "a hegyre", "fel", kVerbs2},  // 1
    {"", "az épületből", "ki", kVerbs3},  // 2
    {"", "a földszintre", "le", kVerbs4},  // 3
    {"", "az Operába", "el", kVerbs5},  // 4
    {"(este)", "", "haza", kVerbs5},  // 5
    {"(ebéd után)", "az irodába", "vissza", kVerbs5},  // 6
    {"", "a másik oldalra", "át", kVerbs6},  // 7
    {"", "a liftbe", "be", kVerbs7},  // 8
    {"", "a székre", "fel", kVerbs7},  // 9
    {"", "a földre", "le", kVerbs7},  // 10
    {"", "az ablaktól", "el", kVerbs1},  // 11
    {"", "az ajtóhoz", "oda", kVerbs8},  // 12
    {"", "a szobából", "ki", kVerbs1},  // 13
    {"", "a villamosra", "fel", kVerbs9},  // 14
    {"", "az autóba", "be", kVerbs9},  // 15
    {"", "a taxiból", "ki", kVerbs9},  // 16
    {"", "az autóbuszról", "le", kVerbs9},  // 17
    {"", "a villamosról az autóbuszra", "át", kVerbs9},  // 18
    {"", "a boltba", "be", kVerbs8},  // 19
    {"", "a fürdőszobába", "be", kVerbs8},  // 20
    {"", "a szállodába", "be", kVerbs8},  // 21
    {"", "a templomba", "be", kVerbs8},  // 22
    {"", "a múzeumba", "be", kVerbs8},  // 23
    {"", "a trafikba", "be", kVerbs8},  // 24
    {"", "az étterembe", "be", kVerbs8},  // 25
    {"", "a bárba", "be", kVerbs8},  // 26
    {"", "az épületbe", "be", kVerbs8},  // 27
    {"", "a könyvtárba", "be", kVerbs8},  // 28
    {"", "a rendelőbe", "be", kVerbs8},  // 29
    {"", "az ajtóhoz", "oda", kVerbs10},  // 30
    {"", "a fához", "oda", kVerbs10},  // 31
    {"", "a padhoz", "oda", kVerbs10},  // 32
    {"", "az ablakhoz", "oda", kVerbs10},  // 33
    {"", "a szekrényhez", "oda", kVerbs10},  // 34
    {"", "az ágyhoz", "oda", kVerbs10},  // 35
    {"", "a tükörhöz", "oda", kVerbs10},  // 36
    {"", "a taxihoz", "oda", kVerbs10},  // 37
    {"", "az ablaktól", "el", kVerbs8},  // 38
    {"", "az ajtótól", "el", kVerbs8},  // 39
    {"", "a szekrénytől", "el", kVerbs8},  // 40
    {"", "a tükörtől", "el", kVerbs8},  // 41
    {"", "a hídon", "át", kVerbs6},  // 42
    {"", "a másik szobába", "át", kVerbs6},  // 43
    {"(Budáról)", "Pestre", "át", kVerbs6},  // 44
    {"(Pestről)", "Budára", "át", kVerbs6},  // 45
    {"", "a szobából", "ki", kVerbs3},  // 46
    {"", "az épületből", "ki", kVerbs3},  // 47
    {"", "a házból", "ki", kVerbs3},  // 48
    {"", "az utcára", "ki", kVerbs3},  // 49
    {"", "az autóbuszra", "fel", kVerbs9},  // 50
    {"", "a trolibuszra", "fel", kVerbs9},  // 51
    {"", "a vonatra", "fel", kVerbs9},  // 52
    {"", "a villamosról", "le", kVerbs9},  // 53
    {"", "a trolibuszról", "le", kVerbs9},  // 54
    {"", "a vonatról", "le", kVerbs9},  // 55
    {"", "a taxiba", "be", kVerbs9},  // 56
    {"", "az autóból", "ki", kVerbs9},  // 57
    {"", "az autóbuszról a villamosra", "át", kVerbs9},  // 58
    {"", "a metróról az autóbuszra", "át", kVerbs9},  // 59
    {"", "az autóbuszról a trolibuszra", "át", kVerbs9},  // 60
    {"", "a trolibuszról a metróra", "át", kVerbs9},  // 61
    {"", "a trolibuszról az autóbuszra", "át", kVerbs9},  // 62
    {"", "a villamosról a trolibuszra", "át", kVerbs9},  // 63
    {"", "a villamosról a metróra", "át", kVerbs9},  // 64
    {"", "a metróról a villamosra", "át", kVerbs9},  // 65
    {"", "a hegyről", "le", kVerbs2},  // 66
    {"(előadás után)", "", "haza", kVerbs4},  // 67
    {"(délután)", "", "haza", kVerbs4},  // 68
    {"(a színházból)", "a szállodába", "vissza", kVerbs11},  // 69
    {"(a fürdőszobából)", "a szobába", "vissza", kVerbs5},  // 70
    {"(a büféből)", "a tanterembe", "vissza", kVerbs11},  // 71
}};

}  // namespace

// At checks the row, so 72 or -1 throws instead of reading beside the table.
const SentenceFrame& SentenceFrameAt(int row) { return At(kFrames, row); }

}  // namespace zelmo
// clang-format on
