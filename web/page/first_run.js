// The program's instances, and the first of them started in the page's head.
//
// startTorvex runs a new instance of the compiled program on `page` (its
// write, pause, read, yield and ended), at once, up to the first call it
// waits on.
//
// The first session's instance starts here, before the page's body is read:
// it writes the welcome and waits on its first pause. Its words wait here
// for the transcript (first_words.js shows them as soon as the transcript's
// elements are parsed), and the call it waits on waits for the page's
// session, which takes the instance over (takeOver) once the page is there.
"use strict";

function startTorvex(page, { onRuntimeInitialized = () => {}, onAbort, onFailure }) {
  createTorvex({
    torvexPage: page,
    onRuntimeInitialized,
    onAbort,
    // The program's main returns to the runtime when it first pauses, and
    // the runtime then ends it by throwing its exit status, which it
    // catches again at once. The first exception a page throws costs
    // Chromium a noticeable time, before the first words: the status returns
    // instead, as the runtime's catch would. The program never calls
    // exit(), so no status comes from inside it; every other exception is
    // thrown as before.
    quit(status, toThrow) {
      if (toThrow !== null && typeof toThrow === "object" && toThrow.name === "ExitStatus") return;
      throw toThrow;
    },
    instantiateWasm(imports, receive) {
      try {
        receive(new WebAssembly.Instance(torvexProgram, imports), torvexProgram);
      } catch (error) {
        onFailure(error);
      }
      return {};
    },
  }).catch(onFailure);
}

const torvexFirstRun = (function () {
  if (torvexProgram === null || torvexProgram instanceof Error) return null;
  const run = {
    decoder: new TextDecoder(),
    text: "",          // what it wrote before the transcript was there
    transcript: null,
    shownAt: 0,        // when its words reached the page
    waiting: null,     // the call it waits on: its name, arguments and resolver
    page: null,        // the session's, once it has taken over
    ended: false,
    aborted: false,
    failure: null,
  };
  const held = (name) => (...args) => new Promise((resolve) => {
    run.waiting = { name, args, resolve };
  });
  const holdOrPass = (name) => (...args) => (run.page ? run.page[name](...args) : held(name)(...args));
  const page = {
    write(bytes, lineBreaks, allPrintable) {
      if (run.page) return run.page.write(bytes, lineBreaks, allPrintable);
      run.text += run.decoder.decode(bytes, { stream: true });
      return false;
    },
    pause: holdOrPass("pause"),
    read: holdOrPass("read"),
    yield: holdOrPass("yield"),
    ended() {
      if (run.page) run.page.ended();
      else run.ended = true;
    },
  };
  startTorvex(page, {
    onAbort: () => (run.page ? run.page.onAbort() : (run.aborted = true)),
    // The session's page reports it, once it has taken over.
    onFailure: (error) => {
      if (run.page) run.page.onFailure(error);
      else run.failure = error;
    },
  });

  // Puts its words in the transcript, as a pause would.
  run.show = (transcript) => {
    run.transcript = transcript;
    if (run.text !== "") transcript.append(run.text, "output");
    transcript.flush();
    run.shownAt = performance.now();
  };

  // The session's page takes the instance over: what it wrote goes where
  // the session's writes go, beside the transcript that already shows it,
  // and the call it waits on is made again on the session's page, which
  // answers it; a pause counts from when the words reached the page.
  run.takeOver = (sessionPage, { alsoShow }) => {
    run.page = sessionPage;
    if (run.text !== "") alsoShow(run.text);
    if (run.failure !== null) sessionPage.onFailure(run.failure);
    else if (run.aborted) sessionPage.onAbort();
    else if (run.ended) sessionPage.ended();
    else if (run.waiting !== null) {
      const { name, args, resolve } = run.waiting;
      const shownAt = run.transcript !== null ? run.shownAt : performance.now();
      const answer = name === "pause" ? sessionPage.pause(args[0], shownAt) : sessionPage[name](...args);
      answer.then(resolve);
    }
  };
  return run;
})();
