"""Country polygons from gmt-dcw, projected for the poster and for the globe texture.

The DCW file stores each country XX as unsigned 16-bit XX_lon / XX_lat arrays
(degrees = min + value / scale) with 65535 separating polygons. Polygons are unwrapped
across the date line, projected to a working raster width and snapped to half a pixel,
which keeps every visible detail while shrinking millions of points to a few hundred
thousand. The result is cached per projection.
"""
import fcntl
import hashlib
import os
import pickle

import numpy as np

DCW_FILE = "/usr/share/gmt-dcw/dcw-gmt.nc"
DCW_COUNTRIES = "/usr/share/gmt-dcw/dcw-countries.txt"
SEPARATOR = 65535

POSTER_WIDTH, POSTER_HEIGHT = 2048, 1448
POSTER_LON_LEFT = -170.0  # the sheet is cut in the Bering Strait, so no land is split
POSTER_LAT_TOP, POSTER_LAT_BOTTOM = 84.0, -64.0

GLOBE_WIDTH, GLOBE_HEIGHT = 2048, 1024


def mercator(lat):
    lat = np.clip(lat, -85.0, 85.0)
    return np.log(np.tan(np.pi / 4 + np.radians(lat) / 2))


class PosterProjection:
    """Mercator, cut at POSTER_LON_LEFT, fitted to the poster sheet (slightly stretched)."""
    name = "poster"
    width, height = POSTER_WIDTH, POSTER_HEIGHT
    lon_left = POSTER_LON_LEFT

    def __init__(self):
        self.top = float(mercator(POSTER_LAT_TOP))
        self.k = POSTER_HEIGHT / (self.top - float(mercator(POSTER_LAT_BOTTOM)))

    def xy(self, lon, lat):
        lon = np.asarray(lon, dtype=np.float64)
        x = (lon - self.lon_left) / 360.0 * self.width
        y = (self.top - mercator(np.asarray(lat, dtype=np.float64))) * self.k
        return x, y

    def point(self, lon, lat):
        lon = (lon - self.lon_left) % 360.0 + self.lon_left
        x, y = self.xy(lon, lat)
        return float(x), float(y)


class GlobeProjection:
    """Equirectangular, -180..180 degrees by 90..-90 degrees."""
    name = "globe"
    width, height = GLOBE_WIDTH, GLOBE_HEIGHT
    lon_left = -180.0

    def xy(self, lon, lat):
        x = (np.asarray(lon, dtype=np.float64) + 180.0) / 360.0 * self.width
        y = (90.0 - np.asarray(lat, dtype=np.float64)) / 180.0 * self.height
        return x, y

    def point(self, lon, lat):
        x, y = self.xy((lon + 180.0) % 360.0 - 180.0, lat)
        return float(x), float(y)


def country_codes():
    codes = []
    with open(DCW_COUNTRIES, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            codes.append(line.split()[1])
    return codes


def _raw_polygons(dataset, code):
    out = []
    arrays = []
    for axis in ("lon", "lat"):
        var = dataset.variables["%s_%s" % (code, axis)]
        var.set_auto_maskandscale(False)
        arrays.append((np.asarray(var[:]), float(var.getncattr("min")), float(var.getncattr("scale"))))
    (lon_raw, lon_min, lon_scale), (lat_raw, lat_min, lat_scale) = arrays
    breaks = np.flatnonzero(lon_raw == SEPARATOR)
    start = 0
    for end in list(breaks) + [lon_raw.size]:
        if end - start >= 3:
            lon = lon_min + lon_raw[start:end] / lon_scale
            lat = lat_min + lat_raw[start:end] / lat_scale
            out.append((lon, lat))
        start = end + 1
    return out


def _prepare(lon, lat, lon_left):
    """Unwrap a polygon across the date line and move it into [lon_left, lon_left + 360)."""
    lon = np.degrees(np.unwrap(np.radians(lon)))
    span = lon.max() - lon.min()
    if span > 300.0:  # a ring around the pole (Antarctica): close it along the pole
        lon = np.concatenate([lon, [lon[-1], lon[0]]])
        lat = np.concatenate([lat, [-89.9, -89.9]])
    while (lon.min() + lon.max()) / 2 < lon_left:
        lon = lon + 360.0
    while (lon.min() + lon.max()) / 2 >= lon_left + 360.0:
        lon = lon - 360.0
    return lon, lat


def _snap(x, y):
    """Round to half pixels and drop repeated points; None if the ring has collapsed."""
    pts = np.round(np.stack([x, y], axis=1) * 2.0) / 2.0
    keep = np.ones(len(pts), dtype=bool)
    keep[1:] = np.any(pts[1:] != pts[:-1], axis=1)
    pts = pts[keep]
    if len(pts) < 3:
        return None
    area = 0.5 * abs(np.sum(pts[:, 0] * np.roll(pts[:, 1], -1) - np.roll(pts[:, 0], -1) * pts[:, 1]))
    if area < 0.75:
        return None
    return pts.astype(np.float32)


def build(projection):
    """{code: [float32 (N, 2) arrays in the projection's pixels]} for every DCW country."""
    import netCDF4
    shapes = {}
    with netCDF4.Dataset(DCW_FILE) as ds:
        for code in country_codes():
            if "%s_lon" % code not in ds.variables:
                continue
            rings = []
            for lon, lat in _raw_polygons(ds, code):
                lon, lat = _prepare(lon, lat, projection.lon_left)
                x, y = projection.xy(lon, lat)
                ring = _snap(x, y)
                if ring is not None:
                    rings.append(ring)
            if rings:
                shapes[code] = rings
    return shapes


def _key(projection):
    h = hashlib.sha256()
    with open(__file__, "rb") as f:
        h.update(f.read())
    st = os.stat(DCW_FILE)
    h.update(("%s %d %d" % (projection.name, st.st_size, int(st.st_mtime))).encode())
    return h.hexdigest()[:16]


def load(projection, cache_dir):
    """Projected shapes, from the cache when the source and this module are unchanged."""
    path = os.path.join(cache_dir, "worldmap-%s-%s.pickle" % (projection.name, _key(projection)))
    os.makedirs(cache_dir, exist_ok=True)
    with open(path + ".lock", "w") as lock:  # parallel tasks wait for one builder
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(path):
            shapes = build(projection)
            tmp = path + ".%d.tmp" % os.getpid()
            with open(tmp, "wb") as f:
                pickle.dump(shapes, f, protocol=4)
            os.replace(tmp, path)
    with open(path, "rb") as f:
        return pickle.load(f)


def ring_path(ctx, ring, dx=0.0):
    ctx.move_to(float(ring[0, 0]) + dx, float(ring[0, 1]))
    for x, y in ring[1:]:
        ctx.line_to(float(x) + dx, float(y))
    ctx.close_path()


def country_path(ctx, rings, width):
    """Add every ring of a country, repeated one sheet left and right so that shapes
    crossing the cut appear on both edges."""
    for ring in rings:
        xmin, xmax = float(ring[:, 0].min()), float(ring[:, 0].max())
        for dx in (-width, 0.0, width):
            if xmax + dx >= 0 and xmin + dx <= width:
                ring_path(ctx, ring, dx)
