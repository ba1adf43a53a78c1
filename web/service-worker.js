// Keeps every file of the page, so that the game starts and plays with the
// network off. The build fills in the list of the page's files with their
// SHA-256 and a version made from them (web/PageFiles.cmake): a new build is
// a new worker with a cache of its own, filled whole before it is used, and
// the old cache is let go only once no page runs the old build, so a page
// never mixes the files of two builds.
const kVersion = "@CB_PAGE_VERSION@";
// Every file of the page but this one, by its path from the page's folder.
const kFiles = {
@CB_PAGE_FILES@
};
const kCachePrefix = "cloudbreaker-";
const kCache = kCachePrefix + kVersion;

const hex = (bytes) => [...new Uint8Array(bytes)].map((b) => b.toString(16).padStart(2, "0")).join("");

// Each file as the server has it now (asked again, not taken from the HTTP
// cache unchecked), kept only when it is the very file this build lists: a
// server caught half-way through an update fails the install, and the old
// build plays on until the next try.
async function fill() {
  const cache = await caches.open(kCache);
  try {
    await Promise.all(Object.entries(kFiles).map(async ([name, sha256]) => {
      const response = await fetch(name, {cache: "no-cache"});
      if (!response.ok)
        throw new Error(`${name}: the server answers ${response.status}`);
      const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
      if (digest !== sha256)
        throw new Error(`${name} is not the file of build ${kVersion}`);
      await cache.put(name, response);
    }));
  } catch (error) {
    await caches.delete(kCache);
    throw error;
  }
}

self.addEventListener("install", (event) => event.waitUntil(fill()));

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache).map((name) => caches.delete(name)))));
});

// The page asks a newer build that waits whether it may take over now:
// only when no other page runs, as those have the old files loaded.
self.addEventListener("message", (event) => {
  if (event.data !== "take over" || !event.ports[0])
    return;
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({type: "window", includeUncontrolled: true});
    const alone = pages.length <= 1;
    if (alone)
      await self.skipWaiting();
    event.ports[0].postMessage(alone);
  })());
});

// The page's own files come from the cache, whatever the address's query
// (?level=3 is the same page); anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!(name in kFiles))
    return;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(name))
                        .then((kept) => kept || fetch(request)));
});
