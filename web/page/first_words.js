// The transcript, made as soon as its elements are parsed, with the first
// session's words in it: they show while the rest of the page is read, and
// the session takes the transcript over.
"use strict";

const torvexTranscript = new Transcript(document.getElementById("transcript"),
                                        document.getElementById("lines"),
                                        document.getElementById("dropped"));
if (torvexFirstRun !== null) {
  document.getElementById("session").hidden = false;
  torvexFirstRun.show(torvexTranscript);
}
