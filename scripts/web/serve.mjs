// Serves the site on 127.0.0.1 with the headers a threaded wasm page needs (cross-origin
// isolation: COOP and COEP), a file's gzip form FILE.gz in its place where the site has one
// and the browser takes gzip (scripts/web/make-site.py makes them for what compresses), and no
// caching by the browser beyond what the service worker keeps.
//   node scripts/web/serve.mjs SITE_FOLDER [PORT]     PORT 0 picks a free one
// Prints "serving http://127.0.0.1:PORT/" once it listens. With ORVANTA_SERVE_LOG=FILE it adds
// a line "BYTES PATH" to FILE for every file it sends (the browser tests sum them).
import { createServer } from "node:http";
import { appendFileSync } from "node:fs";
import { access, readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const [root, portText = "8080"] = process.argv.slice(2);
if (!root) {
  console.error("usage: serve.mjs SITE_FOLDER [PORT]");
  process.exit(2);
}
const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".json": "application/json", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".jpg": "image/jpeg", ".ogg": "audio/ogg", ".ttf": "font/ttf", ".txt": "text/plain; charset=utf-8",
  ".md": "text/markdown; charset=utf-8",
};

const server = createServer(async (request, response) => {
  const headers = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    "Cache-Control": "no-cache",
  };
  try {
    let path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    if (file !== normalize(root) && !file.startsWith(normalize(root) + sep)) throw Object.assign(new Error(), { code: "ENOENT" });
    if (!(await stat(file)).isFile()) throw Object.assign(new Error(), { code: "ENOENT" });
    const type = extname(file);
    headers["Content-Type"] = TYPES[type] || "application/octet-stream";
    if (path.endsWith("sw.js")) headers["Service-Worker-Allowed"] = "/";
    const gzipped = /\bgzip\b/.test(request.headers["accept-encoding"] || "") &&
                    await access(file + ".gz").then(() => true, () => false);
    const body = await readFile(gzipped ? file + ".gz" : file);
    if (gzipped) headers["Content-Encoding"] = "gzip";
    headers["Vary"] = "Accept-Encoding";
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
    if (process.env.ORVANTA_SERVE_LOG && request.method !== "HEAD") appendFileSync(process.env.ORVANTA_SERVE_LOG, `${body.length} ${path}\n`);
  } catch (error) {
    response.writeHead(error.code === "ENOENT" || error.code === "ENOTDIR" ? 404 : 500, headers);
    response.end();
  }
});
server.listen(Number(portText), "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
