#include "DrillTables.hpp"

#include "SentenceFrames.hpp"
#include "shared/ErrorTrap.hpp"

#include <string_view>

// The material keeps one row a line, as the tables are written: not laid out.
// clang-format off
namespace zelmo {
namespace {

constexpr std::array<std::string_view, 19> kKeyForms{
    "bemegyek",   "felmegyek", "kimegyek",    "lemegyek",   "elmegyek",
    "hazamegyek", "visszamegyek", "átmegyek", "belépsz",    "fellépsz",
    "lelépsz",    "ellépsz",   "odalépsz",    "kilépsz",    "felszállunk",
    "beszállunk", "kiszállunk", "leszállunk", "átszállunk",
};


// Exercise 2a: question, yes answer, no answer, ending. Row 31 stays empty.
struct Question {
  std::string_view Text;
  std::string_view Yes;
  std::string_view No;
  std::string_view Ending;
};

constexpr std::array<Question, 32> kQuestions{{
    {"Elmész az Operába?", "elmegyek", "nem megyek el", "(az Operába)."},
    {"Leszállnak a buszról a lányok?", "leszállnak", "nem szállnak le", "(a buszról)."},
    {"Visszamentek az egyetemre?", "visszamegyünk", "nem megyünk vissza", "(az egyetemre)."},
    {"Elutaznak Franciaországba?", "elutazunk", "nem utazunk el", "(Franciaországba)."},
    {"Hazamentek az óra után?", "hazamegyünk", "nem megyünk haza", "(az óra után)."},
    {"Leszállnak a hídnál?", "leszállunk", "nem szállunk le", "(a hídnál)."},
    {"Beszállsz az autóba?", "beszállok", "nem szállok be", "(az autóba)."},
    {"Lejönnek a vendégek a földszintre?", "lejönnek", "nem jönnek le", "(a földszintre)."},
    {"Belépnek a diákok a tanterembe?", "belépnek", "nem lépnek be", "(a tanterembe)."},
    {"Visszasétálnak a lányok Pestre?", "visszasétálnak", "nem sétálnak vissza", "(Pestre)."},
    {"Átsétálnak a lányok Budára?", "átsétálnak", "nem sétálnak át", "(Budára)."},
    {"Bemegy a postás a kertbe?", "bemegy", "nem megy be", "(a kertbe)."},
    {"Kiléptek az utcára?", "kilépünk", "nem lépünk ki", "(az utcára)."},
    {"Felszáll a hetes buszra?", "felszállok", "nem szállok fel", "(a hetes buszra)."},
    {"Bemész a trafikba?", "bemegyek", "nem megyek be", "(a trafikba)."},
    {"Bementek az étterembe?", "bemegyünk", "nem megyünk be", "(az étterembe)."},
    {"Kiszaladnak a gyerekek a kertbe?", "kiszaladnak", "nem szaladnak ki", "(a kertbe)."},
    {"Visszafutnak a fiúk az autóhoz?", "visszafutnak", "nem futnak vissza", "(az autóhoz)."},
    {"Kimennek a könyvtárból?", "kimegyünk", "nem megyünk ki", "(a könyvtárból)."},
    {"Leülnek az öregek a padra?", "leülnek", "nem ülnek le", "(a padra)."},
    {"Felmegy az orvos az emeletre?", "felmegy", "nem megy fel", "(az emeletre)."},
    {"Leültök a nappaliban?", "leülünk", "nem ülünk le", "(a nappaliban)."},
    {"Hazajössz este?", "hazajövök", "nem jövök haza", "(este)."},
    {"Odamegy a megállóhoz?", "odamegyek", "nem megyek oda", "(a megállóhoz)."},
    {"Átmentek a másik oldalra?", "átmegyünk", "nem megyünk át", "(a másik oldalra)."},
    {"Átmész az utcán?", "átmegyek", "nem megyek át", "(az utcán)."},
    {"Visszautaznak Londonba?", "visszautazunk", "nem utazunk vissza", "(Londonba)."},
    {"Átszállsz a metróra?", "átszállok", "nem szállok át", "(a metróra)."},
    {"Hazaszaladsz ebéd után?", "hazaszaladok", "nem szaladok haza", "(ebéd után)."},
    {"Felszálltok a vonatra?", "felszállunk", "nem szállunk fel", "(a vonatra)."},
    {"Hazautazol Magyarországról?", "hazautazom", "nem utazom haza", "(Magyarországról)."},
    {"", "", "", ""},
}};

template <class Table, class Source, class Field>
void Fill(Table& table, const Source& source, Field field) {
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = std::string(field(source[i]));
}

}  // namespace

void elolista(DrillState& s) {
  for (int i = 0; i < kSentenceFrames; ++i) At(s.FrontPhrases, i) = SentenceFrameAt(i).Front;
}
void helylista(DrillState& s) {
  for (int i = 0; i < kSentenceFrames; ++i) At(s.PlacePhrases, i) = SentenceFrameAt(i).Place;
}
void kulcslista(DrillState& s) { Fill(s.KeyForms, kKeyForms, [](std::string_view k) { return k; }); }
void kerdlista(DrillState& s) { Fill(s.Questions, kQuestions, [](const Question& q) { return q.Text; }); }
void igenlista(DrillState& s) { Fill(s.YesAnswers, kQuestions, [](const Question& q) { return q.Yes; }); }
void nemlista(DrillState& s) { Fill(s.NoAnswers, kQuestions, [](const Question& q) { return q.No; }); }
void veglista(DrillState& s) { Fill(s.Endings, kQuestions, [](const Question& q) { return q.Ending; }); }

}  // namespace zelmo
// clang-format on
