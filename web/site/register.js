// Served from the site folder: the service worker keeps a copy for offline
// use, and the manifest lets the browser install the page.
if ("serviceWorker" in navigator) navigator.serviceWorker.register("service-worker.js");
