"""A figure cut into the parts that move on their own: hair behind the head, body, both arms
with what each hand holds, and the head with its hat.

The costume functions of figures.py name the part they are drawing through Pen.part(); a
PartPen lets only one part's strokes reach the surface, so drawing a figure once per part
gives every part in the same 100 x 160 box, aligned with the whole figure. The scene hangs
each part on a pivot (PIVOTS) and the figure animator swings the pivots.
"""
from draw import Pen

# Back to front. A hand's prop is drawn after its arm and moves with it.
PARTS = ("Hair", "Body", "ArmLeft", "PropLeft", "ArmRight", "PropRight", "Head")

# Where each part turns, in the figure's drawing units: the neck and the shoulders.
PIVOTS = {"Hair": (50.0, 62.0), "Head": (50.0, 62.0), "Body": (50.0, 150.0),
          "ArmLeft": (35.0, 70.0), "PropLeft": (35.0, 70.0), "ArmRight": (65.0, 70.0), "PropRight": (65.0, 70.0)}


class PartPen(Pen):
    """A pen that paints only while the drawing is on the part it was made for."""

    def __init__(self, ctx, wanted, width=2.0):
        super().__init__(ctx, width)
        self.wanted = wanted
        self.current = "Body"

    def part(self, name):
        self.current = name

    def _drop(self):
        self.ctx.new_path()

    def paint(self, fill, outline=True, width=None):
        if self.current == self.wanted:
            super().paint(fill, outline, width)
        else:
            self._drop()

    def solid(self, fill):
        super().solid(fill) if self.current == self.wanted else self._drop()

    def detail(self, fill, alpha=1.0):
        super().detail(fill, alpha) if self.current == self.wanted else self._drop()

    def shade(self, alpha=0.16):
        super().shade(alpha) if self.current == self.wanted else self._drop()

    def line(self, color, width=None):
        super().line(color, width) if self.current == self.wanted else self._drop()
