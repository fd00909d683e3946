// The display on its canvas: the canvas's backing store follows its size on the screen in
// device pixels, so the picture's pixels stay sharp, and the module paints it whole.

export class Display {
    constructor(canvas) {
        this.canvas = canvas;
        this.firstFrame = true;
    }

    // The module's hooks for the display (web/page_bridge.cpp): canvasSize and putPicture.
    canvasSize() { return [this.canvas.width, this.canvas.height]; }

    putPicture(bytes, width, height) {
        if (this.canvas.width !== width || this.canvas.height !== height) {
            return; // the canvas changed size meanwhile: a new picture is on its way
        }
        const picture = new ImageData(new Uint8ClampedArray(bytes), width, height);
        this.canvas.getContext("2d").putImageData(picture, 0, 0);
        if (this.firstFrame) {
            this.firstFrame = false;
            performance.mark("first-frame");
            this.canvas.dispatchEvent(new Event("first-frame"));
        }
    }

    // Calls `resized` whenever the canvas's size on the screen changed its backing store, so
    // that a program waiting for a key draws again at once.
    watchSize(resized) {
        const observer = new ResizeObserver((entries) => {
            const entry = entries[entries.length - 1];
            const box = entry.devicePixelContentBoxSize ? entry.devicePixelContentBoxSize[0] : null;
            const width =
                box ? box.inlineSize : Math.round(entry.contentRect.width * devicePixelRatio);
            const height =
                box ? box.blockSize : Math.round(entry.contentRect.height * devicePixelRatio);
            if (width > 0 && height > 0 &&
                (this.canvas.width !== width || this.canvas.height !== height)) {
                this.canvas.width = width;
                this.canvas.height = height;
                resized();
            }
        });
        observer.observe(this.canvas);
    }
}
