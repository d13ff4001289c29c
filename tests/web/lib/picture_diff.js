// picture_diff.js — how far apart two pictures of the same frame are, and a picture of where.
//
// The page draws with WebGL 2 on SwiftShader and the native game with OpenGL on Mesa's llvmpipe:
// the same frame may round a colour differently here and there, by a level or a few, mostly in
// the CRT pass. So the comparison takes two figures over the red, green and blue channels (alpha
// is left out: what shows is the colour): the mean absolute difference per channel, and the
// share of pixels where some channel differs by more than a few levels. A wrong picture (another
// frame, a missing layer, a shifted or scaled image, another screen) moves both by far more.
'use strict';

const { PNG } = require('pngjs');

function decode(bytes) {
  return PNG.sync.read(Buffer.from(bytes));
}

// { width, height, meanAbs, farShare, maxDiff } for pictures of the same size, else null.
function comparePictures(a, b, farLevels) {
  if (a.width !== b.width || a.height !== b.height) return null;
  let sum = 0;
  let far = 0;
  let maxDiff = 0;
  const pixels = a.width * a.height;
  for (let i = 0; i < pixels * 4; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > farLevels) far++;
    if (worst > maxDiff) maxDiff = worst;
  }
  return { width: a.width, height: a.height, meanAbs: sum / (pixels * 3), farShare: far / pixels, maxDiff };
}

// A PNG that is black where the pictures agree and brighter the more they differ (8 x).
function differencePicture(a, b) {
  const out = new PNG({ width: a.width, height: a.height });
  for (let i = 0; i < a.width * a.height * 4; i += 4) {
    for (let c = 0; c < 3; c++) out.data[i + c] = Math.min(255, 8 * Math.abs(a.data[i + c] - b.data[i + c]));
    out.data[i + 3] = 255;
  }
  return PNG.sync.write(out);
}

module.exports = { decode, comparePictures, differencePicture };
