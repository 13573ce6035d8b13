/*
 * Copies single fields of the lesson's tasks, frames and questions into the drill's string tables.
 * Each routine picks a table and a field and leaves the copying to Fill. As a table is replaced
 * whole, filling KeyForms or Questions again also brings back the rows emptied as used.
 */
#include "DrillTables.hpp"

namespace zelmo {
namespace {

template <class Source, class Field>
void Fill(std::vector<std::string>& table, const std::vector<Source>& source, Field field,
          std::size_t spare = 0) {
  // Drops the old rows and makes all new ones empty. Three questions with one spare give four
  // rows: 0 to 2 are then filled and row 3 stays empty.
  table.assign(source.size() + spare, std::string());
  for (std::size_t i = 0; i < source.size(); ++i) table[i] = field(source[i]);
}

// The questions' tables end with an empty row.
template <class Field>
void FillQuestions(std::vector<std::string>& table, const lesson::Lesson& l, Field field) {
  Fill(table, l.Questions.Items, field, 1);
}

}  // namespace

void elolista(DrillState& s, const lesson::Lesson& l) {
  Fill(s.FrontPhrases, l.Plus.Frames, [](const lesson::Frame& f) { return f.Front; });
}
void helylista(DrillState& s, const lesson::Lesson& l) {
  Fill(s.PlacePhrases, l.Plus.Frames, [](const lesson::Frame& f) { return f.Place; });
}
void kulcslista(DrillState& s, const lesson::Lesson& l) {
  Fill(s.KeyForms, l.Basic.Tasks, [](const lesson::DrillTask& t) { return t.Answer; });
}
void kerdlista(DrillState& s, const lesson::Lesson& l) {
  FillQuestions(s.Questions, l, [](const lesson::Question& q) { return q.Text; });
}
void igenlista(DrillState& s, const lesson::Lesson& l) {
  FillQuestions(s.YesAnswers, l, [](const lesson::Question& q) { return q.Yes; });
}
void nemlista(DrillState& s, const lesson::Lesson& l) {
  FillQuestions(s.NoAnswers, l, [](const lesson::Question& q) { return q.No; });
}
void veglista(DrillState& s, const lesson::Lesson& l) {
  FillQuestions(s.Endings, l, [](const lesson::Question& q) { return q.Ending; });
}

}  // namespace zelmo
