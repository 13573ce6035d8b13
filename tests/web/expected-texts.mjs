// The program's own texts that the browser tests expect to see.
export const kWrong = "Sorry, it's wrong. Try again. Pay attention to the spelling too.";
export const kDone =
  "This exercise has been accomplished. If you want to restart it, click on the \"Restart\" button.";
export const kIkHint =
  "In the case of the \"-ik\" verbs this is an acceptable form but the suffix with \"m\" is preferable. Correct it.";
