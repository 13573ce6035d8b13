// The texts the browser tests expect to see: the program's own from the text
// catalogue the site was built with (its texts.js; the desktop's widget tests
// read the same catalogue), the lesson's parts as lesson 8 has them.
import path from "node:path";
import { pathToFileURL } from "node:url";
import { siteDir } from "./harness.mjs";

export const { texts } = await import(pathToFileURL(path.join(siteDir, "texts.js")).href);

// A catalogue text with {1}, {2}, ... filled in.
export const fill = (id, ...args) => texts[id].replace(/\{([1-9])\}/g, (_, n) => args[n - 1]);

// The lesson's own texts.
const kLesson = "8. lecke";
export const kIkHint =
  "In the case of the \"-ik\" verbs this is an acceptable form but the suffix with \"m\" is preferable. Correct it.";

const title = fill("LessonCaption", texts.ProductTitle, kLesson);
export const kWrong = texts.WrongAnswer;
export const kDone = texts.ExerciseDone;
export const kCaptions = {
  sobre: texts.AboutCaption,
  hatter: texts.BackdropCaption,
  alap: title,
  exercise1: `${title}: 1.`,
  exercise2a: `${title}: 2a.`,
  zelmo08d3: `${title}: 3.`,
  zelmo08d4: `${title}: 4.`,
};
export const kTitles = { howTo: texts.HowToTitle, information: texts.InformationTitle };
