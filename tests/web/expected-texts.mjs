// The program's own texts that the browser tests expect to see: the one
// table the desktop's widget tests read too.
import { readFileSync } from "node:fs";

const texts = JSON.parse(readFileSync(new URL("../expected-texts.json", import.meta.url), "utf8"));

export const kWrong = texts.wrong;
export const kDone = texts.done;
export const kIkHint = texts.ikHint;
export const kCaptions = texts.captions;
export const kTitles = texts.titles;
