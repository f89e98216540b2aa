// The flying fire ball: the embers' shape filled with flames that rise through it, flickering
// with the ball's height and the spell's clock.
uniform sampler2D texture1;
uniform sampler2D replacementTexture;
uniform float bodyPosition;
uniform float time;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 shape = texture2D(texture1, uv);
    vec2 flow = vec2(uv.x + 0.05 * sin(time + uv.y * 6.0), uv.y + time * 0.3);
    vec4 fire = texture2D(replacementTexture, fract(flow));
    float flicker = 0.85 + 0.15 * sin(time * 5.0 + bodyPosition * 0.5);
    gl_FragColor = vec4(mix(shape.rgb, fire.rgb, 0.55) * flicker, shape.a) * gl_Color;
}
